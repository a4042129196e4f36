#include "crypto/Sodium.h"

#include <sodium.h>

namespace quendral::crypto {

bool InitialiseCrypto() {
    // sodium_init() is itself safe to call again, but it takes a lock each time; a static is
    // initialised once, thread-safely, and then costs a load.
    static const bool kStarted = sodium_init() >= 0;
    return kStarted;
}

} // namespace quendral::crypto
