#pragma once

namespace qv {

/// Which links a traffic car follows along a road path.
enum class WayMove : int {
    Center = 1,
    /// Follows `nextNode` links.
    Right = 2,
    /// Follows `previousNode` links.
    Left = 3,
};

/// What a junction's light cycle shows a controlled node.
enum class TrafficMode : int {
    Go = 1,
    Wait = 2,
    Stop = 3,
};

}  // namespace qv
