#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// What a binding listens to.
enum class BindingSource { Key, Mouse, Pad, PadAxis };
/// What it drives: a touch-control axis or button, or the look (pointer motion).
enum class BindingTarget { Axis, Button, Look };

/// One line of the bindings file: a device input driving a touch-control name.
struct Binding {
    BindingSource source = BindingSource::Key;
    /// Lower-case input name: "w", "left shift", "left" (mouse), "a" (pad), "leftx" (pad axis).
    std::string input;
    BindingTarget target = BindingTarget::Button;
    /// Touch-control name ("Horizontal", "Jump"); for Look, "x" or "y".
    std::string control;
    /// Axis: the value a held key gives, or the factor on a pad axis. Look: pixels per
    /// second at full stick.
    float value = 1.0f;

    friend bool operator==(const Binding&, const Binding&) = default;
};

/// The player's map from keyboard, mouse and gamepad onto the touch-control names
/// the game reads. The file has one binding a line; '#' starts a comment line:
///
///     key w axis Vertical 1
///     key space button Jump
///     mouse left button WeaponShoot
///     pad a button Jump
///     padaxis leftx axis Horizontal 1
///     padaxis rightx look x 900
///
/// Names with blanks are quoted: `key "left shift" button Walk`. Input names must be
/// ones the devices report (see InputNames) and control names those of the game (the
/// ones the defaults bind). A bad line is reported with its number and left out, and
/// every control it names, or that no line of the file names at all (a misspelt name,
/// a control added since the file was written), gets its default bindings: a typo
/// never leaves a control dead.
class Bindings {
public:
    /// The scheme a PC player expects (see DefaultText).
    static Bindings Defaults();
    /// The defaults written out in the file format, with a header saying how to edit.
    static std::string DefaultText();
    /// Every control the game reads (the ones the defaults bind), sorted.
    static std::vector<std::string> ControlNames();

    /// The good lines of `text`, in order; `errors` gets one "line N: ..." for each bad one.
    static Bindings Parse(std::string_view text, std::vector<std::string>& errors);
    /// Parse, then the defaults for each control that a bad line names or no line names.
    /// A text that binds nothing at all (empty, only comments) gives the defaults.
    static Bindings FromText(std::string_view text, std::vector<std::string>& errors);
    /// Reads the file at `path`. A missing file is created with the defaults (and removed
    /// again when it can't be written whole). A file that can't be read (a folder in its
    /// place) or binds nothing gives the defaults; `problems` says why, and has one entry
    /// for each bad line.
    static Bindings LoadOrCreate(const std::string& path, std::vector<std::string>& problems);

    const std::vector<Binding>& all() const { return m_bindings; }
    void Add(Binding binding) { m_bindings.push_back(std::move(binding)); }
    bool empty() const { return m_bindings.empty(); }
    /// Every binding of that source and input name.
    std::vector<const Binding*> For(BindingSource source, std::string_view input) const;
    /// Touch-control axis and button names any binding drives (to register them).
    std::vector<std::string> AxisNames() const;
    std::vector<std::string> ButtonNames() const;

    /// The text of one binding as the file writes it.
    static std::string Format(const Binding& binding);

private:
    std::vector<Binding> m_bindings;
};

}  // namespace qv
