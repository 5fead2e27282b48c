// GoogleTest's and GoogleMock's headers, the precompiled header of every test program.
#pragma GCC system_header
#include <gmock/gmock.h>
#include <gtest/gtest.h>
