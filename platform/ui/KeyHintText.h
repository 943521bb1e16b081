#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace qv {

/// Keeps the Text on its object naming the keys of the controls it talks about, for
/// prompts like "Tap COMBO to strike!": `pattern` marks where a control's hint goes
/// with its name in braces ("Tap COMBO{combo} to strike!"), which reads " (T)" while
/// the player is at a keyboard and nothing otherwise. The text is rewritten only when
/// the hints change.
class KeyHintText : public Component {
public:
    std::string pattern;

    /// `pattern` with each {control} replaced by its hint in brackets, or by nothing.
    static std::string Fill(std::string_view pattern);

    void Awake() override;
    void Update() override;

private:
    void Refresh();

    std::uint64_t m_version = 0;
    /// The pattern last written (it may be set after the component woke).
    std::string m_written;
    bool m_wrote = false;
};

}  // namespace qv
