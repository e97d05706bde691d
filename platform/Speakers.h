#pragma once

#include "platform/Sound.h"

namespace platform {

// The real sound output: the audio server's current default output. Sounds reach it from an audio thread of
// its own, so no play ever waits on the server. Without a server, or while it is away, sounds stay silent.
SoundOutput& speakers();

}  // namespace platform
