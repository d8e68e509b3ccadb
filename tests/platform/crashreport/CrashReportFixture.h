#pragma once

#include "platform/classes/TApplication.h"
#include "platform/crashreport/TCrashReporter.h"
#include "platform/host/headless/HeadlessHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// A report folder of its own for each test, the headless host's message boxes cleared, and the
// pack taken back afterwards.
class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/crashreport-test-XXXXXX";
        root_ = mkdtemp(pattern);
        settings_.ReportFolder = (root_ / "reports").string();
        Host().ClearMessageBoxes();
    }
    void TearDown() override {
        crashreport::TCrashReporter::Instance().Uninstall();
        Application().FreeForms();
        Host().ClearMessageBoxes();
        std::filesystem::remove_all(root_);
    }

    static host::HeadlessHost& Host() { return host::HeadlessHost::Instance(); }
    void Install() { crashreport::TCrashReporter::Instance().Install(settings_, "Test display"); }

    // The names of the files in the report folder that end in `suffix`, sorted.
    std::vector<std::string> Files(const std::string& suffix) const {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry :
             std::filesystem::directory_iterator(settings_.ReportFolder, ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(suffix))
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Reports(const std::string& kind) const {
        return Files("-" + kind + ".txt");
    }
    std::string Read(const std::string& name) const {
        std::ifstream file(std::filesystem::path(settings_.ReportFolder) / name);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Waits, up to a generous limit for a loaded machine, until `done` holds.
    template <class F> static bool WaitFor(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    std::filesystem::path root_;
    crashreport::TCrashReportSettings settings_;
};
