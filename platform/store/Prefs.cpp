/*
 * Routes the static progress calls to one process-wide store, which UseStore replaces. There is a
 * store to call even after a null is passed, because UseStore puts a memory store in its place.
 * Replacing the store destroys the old one, so a reference obtained from Store must not be kept
 * across UseStore, UseMemory or OpenFile.
 */
#include "platform/store/Prefs.h"

#include "platform/store/MemoryProgressStore.h"
#include "platform/store/SqliteProgressStore.h"

namespace qv {
namespace {

std::unique_ptr<ProgressStore>& Active() {
    static std::unique_ptr<ProgressStore> store = std::make_unique<MemoryProgressStore>();
    return store;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }

void Prefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }

void Prefs::DeleteAll() { Store().DeleteAll(); }

void Prefs::UseStore(std::unique_ptr<ProgressStore> store) {
    Active() = store ? std::move(store) : std::make_unique<MemoryProgressStore>();
}

void Prefs::UseMemory() { UseStore(nullptr); }

ProgressOpenResult Prefs::OpenFile(const std::string& path) {
    // The old store goes first so that reopening the same file never has two connections on it.
    UseMemory();
    auto store = std::make_unique<SqliteProgressStore>(path);
    // Read while `store` still owns the object; the next line leaves that pointer empty.
    ProgressOpenResult result = store->OpenResult();
    UseStore(std::move(store));
    return result;
}

ProgressStore& Prefs::Store() { return *Active(); }

}  // namespace qv
