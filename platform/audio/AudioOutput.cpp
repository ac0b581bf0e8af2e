/*
 * Holds the program's single audio output in a function-local static, which the other functions
 * read, replace, destroy or pump.
 */
#include "platform/audio/AudioOutput.h"

namespace platform::audio {

namespace {

std::unique_ptr<AudioOutput>& current()
{
    static std::unique_ptr<AudioOutput> output;
    return output;
}

} // namespace

AudioOutput* audioOutput() { return current().get(); }

// Destroys any output set before.
void setAudioOutput(std::unique_ptr<AudioOutput> output) { current() = std::move(output); }

void closeAudioOutput() { current().reset(); }

void pumpAudioOutput()
{
    if (AudioOutput* output = audioOutput()) output->pump();
}

} // namespace platform::audio
