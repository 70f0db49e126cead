#include "Platform/testing/FakeToneOutput.h"
