// The test programs' common headers, compiled once per test target.
#pragma once

#include "TarnwickPrecompiled.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
