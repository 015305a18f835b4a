/* Starts a program and reports how long it took until its first top-level window was mapped on
 * the X display, and the program's peak resident memory once it has settled.
 * Usage: first_window SETTLE_MS PROGRAM [ARGUMENTS...]
 * Prints one line: first_window_ms=N peak_rss_kib=N */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

/* VmHWM covers the whole life of the process so far, so reading it last gives the peak. */
static long peak_rss_kib(pid_t pid) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  long kib = -1;
  while (fgets(line, sizeof line, f))
    if (strncmp(line, "VmHWM:", 6) == 0) kib = strtol(line + 6, NULL, 10);
  fclose(f);
  return kib;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: first_window SETTLE_MS PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  const int settle_ms = atoi(argv[1]);
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "first_window: cannot open the display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  struct timespec t0;
  clock_gettime(CLOCK_MONOTONIC, &t0);
  const double start = now_ms();
  const pid_t pid = fork();
  if (pid == 0) {
    /* A program that reports the steps of its start counts them from here. */
    char origin[32];
    snprintf(origin, sizeof origin, "%lld", (long long)t0.tv_sec * 1000000000LL + t0.tv_nsec);
    setenv("KIVANE_TIMING_T0", origin, 1);
    close(ConnectionNumber(display));
    execvp(argv[2], argv + 2);
    perror("first_window: exec");
    _exit(127);
  }

  double mapped = -1;
  const int fd = ConnectionNumber(display);
  while (mapped < 0 && now_ms() - start < 30000) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) {
        mapped = now_ms() - start;
        break;
      }
    }
    if (mapped >= 0) break;
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      fprintf(stderr, "first_window: %s ended before showing a window\n", argv[2]);
      return 1;
    }
    struct pollfd p = {fd, POLLIN, 0};
    poll(&p, 1, 50);
  }
  if (mapped < 0) fprintf(stderr, "first_window: no window within 30 s\n");

  usleep((useconds_t)settle_ms * 1000);
  const long rss = peak_rss_kib(pid);
  kill(pid, SIGTERM);
  for (int i = 0; i < 40 && waitpid(pid, NULL, WNOHANG) == 0; ++i) usleep(50000);
  kill(pid, SIGKILL);
  waitpid(pid, NULL, 0);
  XCloseDisplay(display);
  printf("first_window_ms=%.1f peak_rss_kib=%ld\n", mapped, rss);
  return mapped < 0;
}
