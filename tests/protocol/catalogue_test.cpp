#include <gtest/gtest.h>
#include "protocol/catalogue.h"
