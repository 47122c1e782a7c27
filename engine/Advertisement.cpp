/*
 * Maps advert error codes to fixed upper-case names and holds the one process-wide service
 * pointer. get() returns what install() last stored, or a do-nothing default when that is null, so
 * callers need no null check. The pointer is not owned: an installed service must stay alive until
 * another one or null replaces it.
 */
#include "Advertisement.h"

namespace engine {

const char* advertErrorName(AdvertLoadError e) {
    switch (e) {
        case AdvertLoadError::Unknown: return "UNKNOWN";
        case AdvertLoadError::Initialize: return "INITIALIZE_FAILED";
        case AdvertLoadError::Internal: return "INTERNAL_ERROR";
        case AdvertLoadError::InvalidArgument: return "INVALID_ARGUMENT";
        case AdvertLoadError::NoFill: return "NO_FILL";
        case AdvertLoadError::Timeout: return "TIMEOUT";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "UNKNOWN";
}

const char* advertErrorName(AdvertShowError e) {
    switch (e) {
        case AdvertShowError::NotInitialized: return "NOT_INITIALIZED";
        case AdvertShowError::NotReady: return "NOT_READY";
        case AdvertShowError::VideoPlayer: return "VIDEO_PLAYER_ERROR";
        case AdvertShowError::InvalidArgument: return "INVALID_ARGUMENT";
        case AdvertShowError::NoConnection: return "NO_CONNECTION";
        case AdvertShowError::AlreadyShowing: return "ALREADY_SHOWING";
        case AdvertShowError::Internal: return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

namespace {
// Function-local, so an install during another file's static initialisation still finds the
// pointer ready.
AdvertService*& installed() {
    static AdvertService* s = nullptr;
    return s;
}
}  // namespace

AdvertService& AdvertService::get() {
    static AdvertService unsupported;
    return installed() ? *installed() : unsupported;
}

void AdvertService::install(AdvertService* service) { installed() = service; }

}  // namespace engine
