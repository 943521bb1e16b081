// progress.db sits in the player's data directory, where anything can happen to it.
// Opening whatever bytes are there must give the stored values or set the file aside
// and start fresh: never crash, and never leave a store that refuses to be written.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/ProgressFileOpener.h"
#include "platform/store/SqliteProgressStore.h"

namespace {

const std::filesystem::path& Directory() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path d = std::filesystem::temp_directory_path() /
                                  ("qorvan-fuzz-store-" + std::to_string(static_cast<long>(getpid())));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::remove_all(Directory());
    std::filesystem::create_directories(Directory());
    const std::filesystem::path path = Directory() / "progress.db";
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    // What the file holds, as the game would read it at a start.
    std::vector<std::pair<std::string, int>> ints;
    {
        const qv::ProgressFileOpener::Opened opened = qv::ProgressFileOpener::Open(path.string());
        opened.values.ForEach(
            [&](const std::string& key, int value) {
                if (ints.size() < 16) ints.emplace_back(key, value);
            },
            [](const std::string&, const std::string&) {});
    }
    bool saving = false;
    {
        qv::SqliteProgressStore store(path.string());
        saving = store.OpenResult().status == qv::ProgressOpenStatus::Opened ||
                 store.OpenResult().status == qv::ProgressOpenStatus::Recovered;
        for (const auto& [key, value] : ints) store.SetInt(key, value == 1234 ? 4321 : 1234);
        store.SetInt("FuzzWrite", 1234);
        store.SetString("FuzzText", "written");
    }
    // A store that said it saves must hand every write back at the next start, keys it
    // already held included.
    if (saving) {
        qv::SqliteProgressStore reopened(path.string());
        if (reopened.GetInt("FuzzWrite", 0) != 1234 || reopened.GetString("FuzzText", "") != "written") std::abort();
        for (const auto& [key, value] : ints) {
            if (reopened.GetInt(key, 0) != (value == 1234 ? 4321 : 1234)) std::abort();
        }
    }
    return 0;
}
