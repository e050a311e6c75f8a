// WebAudio: one AudioContext and one master gain for the effects volume; each playing
// effect is a buffer source -> panner -> gain chain kept by id until it ends or is stopped.
#include "engine/web/WebAudio.h"

#include "engine/FileUtils.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, nrAudioSetUp, (), {
    if (Module.nrAudio) {
        // The constructor and each unlock() come through here, so a second call must keep the
        // existing context with its decoded buffers and playing sources.
        return;
    }
    const context = new (window.AudioContext || window.webkitAudioContext)();
    const master = context.createGain();
    master.connect(context.destination);
    Module.nrAudio = {context : context, master : master, buffers : {}, playing : {}};
    Module.nrAudioBuffer = function(path) {
        const audio = Module.nrAudio;
        // The null entry goes in before decoding starts, so asking again for the same path never
        // starts a second decode. It stays null after a failed read or decode too, which keeps
        // that sound silent without another try.
        if (!(path in audio.buffers)) {
            audio.buffers[path] = null;
            let bytes;
            try {
                bytes = FS.readFile(path);
            } catch (error) {
                err("cannot read the sound " + path);
                return null;
            }
            // decodeAudioData takes an ArrayBuffer and detaches it, while readFile returns a view
            // that may cover only part of its buffer; slice hands over a copy of just the file's
            // bytes.
            audio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset,
                                                             bytes.byteOffset + bytes.length))
                .then(buffer => { audio.buffers[path] = buffer; },
                      error => { err("cannot decode the sound " + path + ": " + error); });
        }
        return audio.buffers[path];
    };
});

EM_JS(void, nrAudioPreload, (const char* path), { Module.nrAudioBuffer(UTF8ToString(path)); });

EM_JS(void, nrAudioPlay, (unsigned id, const char* path, int loop, double pitch, double pan,
                          double gain), {
    const audio = Module.nrAudio;
    const buffer = Module.nrAudioBuffer(UTF8ToString(path));
    if (!buffer) {
        // Nothing is recorded under the id here, so a later stop for it finds no source and does
        // nothing.
        return;
    }
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop !== 0;
    source.playbackRate.value = pitch;
    const panner = audio.context.createStereoPanner();
    panner.pan.value = pan;
    const volume = audio.context.createGain();
    volume.gain.value = gain;
    source.connect(panner).connect(volume).connect(audio.master);
    source.onended = () => { delete audio.playing[id]; };
    audio.playing[id] = source;
    source.start();
});

// The entry is not deleted here: stop() makes the source fire onended, which removes it, just as
// when the effect runs out. An unknown or finished id is ignored.
EM_JS(void, nrAudioStop, (unsigned id), {
    const source = Module.nrAudio.playing[id];
    if (source) {
        source.stop();
    }
});

EM_JS(void, nrAudioStopAll, (), {
    for (const source of Object.values(Module.nrAudio.playing)) {
        source.stop();
    }
});

// Suspending stops the context's clock, so playing effects hold their position and go on from
// there after resume().
EM_JS(void, nrAudioSuspend, (int suspended), {
    const context = Module.nrAudio.context;
    suspended ? context.suspend() : context.resume();
});

EM_JS(void, nrAudioVolume, (double volume), { Module.nrAudio.master.gain.value = volume; });
// clang-format on

namespace eng {

namespace {

// The resolved path is also the key of the buffer cache, so preloading and playing must both
// resolve names through here to share one decoded buffer.
std::string assetPath(const std::string& file) {
    return FileUtils::getInstance().fullPathForFilename(file);
}

} // namespace

WebAudio::WebAudio() {
    nrAudioSetUp();
}

// Being static, this may run before any WebAudio exists, so it sets up the context itself before
// resuming it.
void WebAudio::unlock() {
    nrAudioSetUp();
    nrAudioSuspend(0);
}

void WebAudio::onPreloadEffect(const std::string& file) {
    nrAudioPreload(assetPath(file).c_str());
}

void WebAudio::onPlayEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                            float gain) {
    // The temporary path string lives until the call returns, and the script copies it with
    // UTF8ToString before that.
    nrAudioPlay(id, assetPath(file).c_str(), loop ? 1 : 0, pitch, pan, gain);
}

void WebAudio::onStopEffect(unsigned id) {
    nrAudioStop(id);
}

void WebAudio::onStopAllEffects() {
    nrAudioStopAll();
}

void WebAudio::onPauseAllEffects() {
    nrAudioSuspend(1);
}

void WebAudio::onResumeAllEffects() {
    nrAudioSuspend(0);
}

// The master gain sits behind each effect's own gain, so a change is heard at once in effects
// already playing.
void WebAudio::onEffectsVolume(float volume) {
    nrAudioVolume(volume);
}

} // namespace eng
