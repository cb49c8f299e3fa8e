/*
 * Checks the fault option from command-line text to effect: accepted values are applied to a
 * ServiceFaults, and bad ones are refused while parsing.
 */
#include "online/emulated/service_faults.h"

#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

app::CommandLineResult Parse(std::vector<const char*> arguments) {
    // Element 0 is the program name, as in a real argv.
    arguments.insert(arguments.begin(), "fwump");
    return app::ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(OnlineFaultOption, TakesDelaysAndKnownOperationsAndRefusesTheRest) {
    const auto parsed = Parse({"--online-fault", "delay=12", "--online-fault", "fail=LoadUsers"});
    ASSERT_TRUE(parsed.options);
    ServiceFaults faults;
    for (const std::string& fault : parsed.options->onlineFaults) EXPECT_EQ(faults.Apply(fault), "");
    // The configured delay replaces the 0.25 s passed in.
    EXPECT_EQ(faults.Latency(0.25), 12.0);
    EXPECT_TRUE(faults.Fails("LoadUsers"));
    EXPECT_FALSE(faults.Fails("LoadScores"));

    // In turn: a negative delay, a word, an empty value, an unknown operation and an unknown kind
    // of fault.
    for (const char* bad : {"delay=-1", "delay=soon", "delay=", "fail=Nothing", "slow"}) {
        SCOPED_TRACE(bad);
        const auto refused = Parse({"--online-fault", bad});
        EXPECT_FALSE(refused.options);
        EXPECT_EQ(refused.exitCode, app::CommandLineResult::kUsageError);
        EXPECT_NE(refused.message.find("--online-fault"), std::string::npos) << refused.message;
    }
}

}  // namespace
