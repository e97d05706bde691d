#pragma once

#include "platform/Sound.h"

namespace platform {

// The real sound output: the audio server's current default output. Sounds reach it from an audio thread of
// its own, so no play ever waits on the server. Without a server, or while it is away, sounds stay silent.
SoundOutput& speakers();

// The streams the speakers hold, playing or still being made by the server, as the audio thread left them
// before its last wait. Once its sounds are through, a quiet program holds none.
int streamsHeldBySpeakers();

}  // namespace platform
