#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace qv::test {

/// A fresh directory of its own for one test, removed afterwards. ctest runs
/// tests in parallel processes, so fixed names under /tmp would collide.
class TempDir {
public:
    explicit TempDir(const std::string& stem) {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / (stem + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
        EXPECT_FALSE(m_path.empty()) << "could not make a temporary directory under " << testing::TempDir();
    }
    ~TempDir() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

}  // namespace qv::test
