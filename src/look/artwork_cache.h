#pragma once
// Drawing the artwork is most of the work of opening the window, and the same build draws the same
// pictures every time. So each picture is drawn once: kept in memory for the run and, when the
// program names a folder, kept there for the next start.

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

namespace kivane::look {

// Keeps the pictures in `folder` from now on, in a subfolder named by `build` (anything that
// changes when the artwork may have: the program's version and the program file's stamp). The
// subfolders of other builds are removed when this build's is first made. An empty folder keeps
// pictures in memory only, as tests have it. Forgets what this run has drawn so far.
void keepArtworkIn(const QString& folder, const QString& build);

// The picture called `name` (a file name: letters, digits, '-' and '_'), drawn by `draw` unless it
// was drawn before in this run or is kept from an earlier one. A kept file that cannot be read or
// is not `size` is drawn again and replaced.
QImage cachedArtwork(const QString& name, QSize size, const std::function<QImage()>& draw);

}  // namespace kivane::look
