#pragma once

#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <vector>

// Gives each test a registry of its own: the store's root is the folder "outer/middle/inner/root"
// inside a fresh temporary folder (the sandbox). A key name that climbs up to three levels out
// of the store, or names a path in the sandbox, therefore still lands in the sandbox, where a
// test can see it.
class TemporaryRegistryRoot : public ::testing::Test {
protected:
    TemporaryRegistryRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "registry-test.XXXXXX");
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("no temporary folder for the registry test");
        }
        sandbox_ = pattern;
        root_ = sandbox_ / "outer" / "middle" / "inner" / "root";
        win::SetRegistryRoot(root_);
    }

    ~TemporaryRegistryRoot() override {
        for (const win::HKEY key : openKeys_) {
            win::RegCloseKey(key);
        }
        win::SetRegistryRoot({});
        std::filesystem::remove_all(sandbox_);
    }

    // Creates `path` below HKEY_CURRENT_USER; the key is closed at the end of the test.
    win::HKEY CreateKey(const std::string& path) {
        win::HKEY key = 0;
        EXPECT_EQ(win::RegCreateKeyEx(win::HKEY_CURRENT_USER, path, &key), win::ERROR_SUCCESS)
            << path;
        openKeys_.push_back(key);
        return key;
    }

    // The whole of a file; empty when it cannot be read.
    static std::string FileText(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    const std::filesystem::path& Sandbox() const { return sandbox_; }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path sandbox_;
    std::filesystem::path root_;
    std::vector<win::HKEY> openKeys_;
};
