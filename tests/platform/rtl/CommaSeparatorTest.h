#pragma once

#include "platform/rtl/DecimalSeparator.h"

#include <gtest/gtest.h>

// Runs each test with a comma as the decimal separator and puts the previous one back after it.
class CommaSeparatorTest : public testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { SetDecimalSeparator(saved_); }

private:
    const char saved_ = DecimalSeparator();
};
