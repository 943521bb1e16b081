#pragma once
#include <functional>
#include <string>

namespace qv {

/// Where the game keeps progress (progress.db), its log (qorvan.log) and the walk-mesh cache (walkmesh-*.bin).
struct DataDirectory {
    /// Reads an environment variable; empty when unset.
    using Environment = std::function<std::string(const char*)>;

    /// $XDG_DATA_HOME/qorvan when that is an absolute path, else $HOME/.local/share/qorvan;
    /// empty when neither can be worked out.
    static std::string Default(const Environment& environment);
    static std::string Default();
    /// Creates the directory (and its parents); "" on success, else what went wrong.
    static std::string Create(const std::string& path);
};

}  // namespace qv
