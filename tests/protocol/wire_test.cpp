#include <gtest/gtest.h>
#include "protocol/wire.h"
