// The one OpenAL extension name the sound output asks for, which
// emscripten's OpenAL headers leave out: ALC_EXT_disconnect's query. The
// browser's OpenAL never reports the extension, so the query is never made.
#pragma once
#include <AL/alc.h>
#ifndef ALC_CONNECTED
#define ALC_CONNECTED 0x313
#endif
