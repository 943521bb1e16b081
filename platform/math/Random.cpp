/*
 * Holds the shared stream, built when Stream() is first called.
 */
#include "platform/math/Random.h"

namespace qv {

RandomStream& Random::Stream() {
    static RandomStream stream;
    return stream;
}

}  // namespace qv
