// GetTickCount: the system's millisecond counter, frozen by VEXAPEG_TICK_COUNT when that holds
// a number from 0 to 4294967295, and the one warning for any other value.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/test_driver.h"

namespace {

constexpr const char* kVariable = "VEXAPEG_TICK_COUNT";

std::uint32_t ClockTicks() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// GetTickCount follows the real counter (a generous second's slack for a slow machine).
bool FollowsTheClock(DWORD ticks) {
    const std::uint32_t difference = ClockTicks() - static_cast<std::uint32_t>(ticks);
    return difference <= 1000;
}

int CountLines(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

class TickCountTest : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv(kVariable);
        TestResetPlatform();
    }

    // Sets the variable (null unsets it), reads the count three times and returns the last
    // reading with what went to stderr meanwhile.
    static DWORD ReadWith(const char* value, std::string* warnings) {
        if (value != nullptr) {
            setenv(kVariable, value, 1);
        } else {
            unsetenv(kVariable);
        }
        TestResetPlatform();
        testing::internal::CaptureStderr();
        GetTickCount();
        GetTickCount();
        const DWORD ticks = GetTickCount();
        *warnings = testing::internal::GetCapturedStderr();
        return ticks;
    }
};

TEST_F(TickCountTest, ANumberInRangeFreezesTheCount) {
    struct Case {
        const char* value;
        DWORD ticks;
    };
    const Case cases[] = {
        {"0", 0}, {"1", 1}, {"123456", 123456}, {"00042", 42}, {"4294967295", 4294967295u},
    };
    for (const Case& c : cases) {
        std::string warnings;
        EXPECT_EQ(ReadWith(c.value, &warnings), c.ticks) << c.value;
        EXPECT_EQ(warnings, "") << c.value;
    }
}

TEST_F(TickCountTest, AnythingElseIsIgnoredWithOneWarning) {
    const char* const values[] = {
        "", "-1", "4294967296", "99999999999999999999", "12a", " 12", "12 ", "+5", "0x10", "1e3"};
    for (const char* value : values) {
        std::string warnings;
        const DWORD ticks = ReadWith(value, &warnings);
        EXPECT_TRUE(FollowsTheClock(ticks)) << "'" << value << "'";
        EXPECT_EQ(CountLines(warnings), 1) << "'" << value << "'";
        EXPECT_NE(warnings.find(kVariable), std::string::npos) << "'" << value << "'";
    }
}

TEST_F(TickCountTest, UnsetFollowsTheClockSilently) {
    std::string warnings;
    EXPECT_TRUE(FollowsTheClock(ReadWith(nullptr, &warnings)));
    EXPECT_EQ(warnings, "");
}

TEST_F(TickCountTest, TheTestOverrideComesFirstUntilReset) {
    setenv(kVariable, "77", 1);
    TestResetPlatform();
    TestSetTickCount(5);
    EXPECT_EQ(GetTickCount(), 5u);
    TestSetTickCount(0xFFFFFFFFu);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFFFu);
    TestResetPlatform();
    EXPECT_EQ(GetTickCount(), 77u);
}

}  // namespace
