// SPDX-License-Identifier: GPL-2.0-or-later
// The one audio output: the voices (the FM chip) and the speaker mixed into mono 16-bit
// samples, played on the sound device or recorded into a WAV file in step with the clock.
#include "platform/host/audio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/dos.h"
#include "platform/host/services.h"
#include "platform/host/sound_device.h"
#include "platform/host/watchdog.h"
#include "platform/host/wav_file.h"

namespace {

enum class Output { None, Device, Wav };

Output output = Output::None;
std::recursive_timed_mutex mixLock;
bool rendering = false;   // inside the mixer: the FM driver's locks must not render again
std::vector<AudioVoice> voices;
bool voicesSound = false;   // a voice said in the last mix that it may sound on

// The device plays a buffer's worth behind the program. Speaker switches wait in this
// queue with the time they were made and take effect at the matching sample, so a
// 50 ms note lasts 50 ms whatever the size of the device's buffers.
struct TimedSwitch {
  double atMs;
  unsigned hertz;
};
std::deque<TimedSwitch> pendingSwitches;
double streamMs = -1;   // the time the device's next sample stands for
constexpr size_t MostPendingSwitches = 4096;

double PreciseNowMs() {
  using namespace std::chrono;
  static const steady_clock::time_point origin = steady_clock::now();
  return duration<double, std::milli>(steady_clock::now() - origin).count();
}

WavFile wav;
std::string wavPath;
bool wavFailed = false;       // said once; the mix goes on, unwritten
uint64_t wavFrames = 0;       // written so far
uint64_t wavStartFrame = 0;   // the clock's sample count when the recording began

// The speaker's square wave. The phase runs on across frequency changes, the edges are
// band-limited and switching on or off ramps the level over a millisecond, so a tune of
// short notes neither clicks nor loses a sample at its switches.
struct SpeakerVoice {
  double step = 0;     // cycles per sample
  double phase = 0;    // 0..1, high half first
  double level = 0;    // 0..1 now
  double target = 0;   // 0..1 wanted
};
SpeakerVoice speaker;
constexpr double SpeakerPeak = 6000.0;
constexpr double LevelSlew = 1000.0 / AudioSampleRate;   // full level in 1 ms
constexpr unsigned TimerClock = 1193180;

// Smooths a step of the wave where it falls inside this sample (PolyBLEP).
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

void RenderSpeaker(int16_t* out, int frames) {
  SpeakerVoice& v = speaker;
  if (v.level == 0.0 && v.target == 0.0) return;
  for (int i = 0; i < frames; ++i) {
    if (v.level < v.target) {
      v.level = std::fmin(v.target, v.level + LevelSlew);
    } else if (v.level > v.target) {
      v.level = std::fmax(v.target, v.level - LevelSlew);
    }
    double s = v.phase < 0.5 ? 1.0 : -1.0;
    s += Blep(v.phase, v.step);
    double half = v.phase + 0.5;
    if (half >= 1.0) half -= 1.0;
    s -= Blep(half, v.step);
    long mixed = out[i] + std::lround(s * v.level * SpeakerPeak);
    out[i] = static_cast<int16_t>(mixed > 32767 ? 32767 : (mixed < -32768 ? -32768 : mixed));
    v.phase += v.step;
    if (v.phase >= 1.0) v.phase -= 1.0;
    if (v.level == 0.0 && v.target == 0.0) break;
  }
}

void RenderVoices(int16_t* out, int frames) {
  bool sound = false;
  for (AudioVoice voice : voices) sound = voice(out, frames, AudioSampleRate) || sound;
  voicesSound = sound;
}

void Mix(int16_t* out, int frames) {
  rendering = true;
  std::memset(out, 0, sizeof(int16_t) * frames);
  RenderVoices(out, frames);
  RenderSpeaker(out, frames);
  rendering = false;
}

void ApplySpeaker(unsigned hertz) {
  if (hertz == 0) {
    speaker.target = 0.0;
    return;
  }
  // The timer divides its clock by a 16-bit count; the tone is what that gives.
  unsigned divisor = (TimerClock / hertz) & 0xFFFF;
  double frequency = static_cast<double>(TimerClock) / (divisor ? divisor : 65536);
  double step = frequency / AudioSampleRate;
  if (step >= 0.5) {
    speaker.target = 0.0;   // above what the output carries: inaudible anyway
    return;
  }
  if (speaker.level == 0.0) speaker.phase = 0.0;
  speaker.step = step;
  speaker.target = 1.0;
}

void DeviceFill(int16_t* out, int frames) {
  std::lock_guard<std::recursive_timed_mutex> guard(mixLock);
  double spanMs = frames * 1000.0 / AudioSampleRate;
  // The buffer stands for the span that ended a buffer ago, so that switches made
  // since the last callback all fall inside it whatever the callback's jitter. The
  // stream time runs on from buffer to buffer and is drawn gently towards that
  // ideal, as the device's clock and ours never quite agree; one that is far off
  // (the first buffer, a stall) is set to it at once.
  double ideal = PreciseNowMs() - 2 * spanMs;
  if (streamMs < 0 || std::fabs(streamMs - ideal) > 4 * spanMs) {
    streamMs = ideal;
  } else {
    streamMs += (ideal - streamMs) * 0.05;
  }
  rendering = true;
  std::memset(out, 0, sizeof(int16_t) * frames);
  RenderVoices(out, frames);
  int done = 0;
  while (!pendingSwitches.empty() && pendingSwitches.front().atMs < streamMs + spanMs) {
    int at = static_cast<int>((pendingSwitches.front().atMs - streamMs) * AudioSampleRate / 1000.0);
    at = at < done ? done : (at > frames ? frames : at);
    RenderSpeaker(out + done, at - done);
    done = at;
    ApplySpeaker(pendingSwitches.front().hertz);
    pendingSwitches.pop_front();
  }
  RenderSpeaker(out + done, frames - done);
  rendering = false;
  streamMs += spanMs;
}

void WavFailed(int error) {
  if (wavFailed) return;
  wavFailed = true;
  HostSettingFailed("cannot write the sound recording " + wavPath + ": " + std::strerror(error));
}

// The recording catches up with the clock, sample for sample.
void RenderWavUpTo(uint64_t milliseconds) {
  if (output != Output::Wav || rendering) return;
  uint64_t clockFrames = milliseconds * AudioSampleRate / 1000;
  uint64_t target = clockFrames > wavStartFrame ? clockFrames - wavStartFrame : 0;
  int16_t chunk[4096];
  while (wavFrames < target) {
    int n = static_cast<int>(target - wavFrames < 4096 ? target - wavFrames : 4096);
    Mix(chunk, n);
    if (int error = WavAppend(wav, chunk, size_t(n))) WavFailed(error);
    wavFrames += n;
  }
}

// The last of the recording and its header; under the mix's lock.
void FinishRecording() {
  RenderWavUpTo(HostNowMilliseconds());
  if (int error = WavClose(wav)) WavFailed(error);
  output = Output::None;
}

// On the watchdog's thread, while the game's own is held (watchdog.h): the recording is
// closed as it stands, its header counting what it holds, if the mix's lock comes soon.
// The device is left to the end of the process.
void CloseHeldRecording() {
  if (!mixLock.try_lock_for(std::chrono::milliseconds(150))) return;
  if (output == Output::Wav) {
    if (int error = WavClose(wav)) WavFailed(error);
    output = Output::None;
  }
  mixLock.unlock();
}

bool OpenDevice() {
  // The device may call for samples as soon as it is open: the queue is clear by then.
  pendingSwitches.clear();
  streamMs = -1;
  if (!SoundDeviceOpen(AudioSampleRate, 512, DeviceFill)) return false;   // 512: about 10 ms
  output = Output::Device;
  return true;
}

}   // namespace

bool AudioOpen(const std::string& setting, std::string* why) {
  static bool closesAtTheEnd = false;
  if (!closesAtTheEnd) {
    closesAtTheEnd = true;
    AddShutdownStep(AudioClose);   // a recording gets its header, the device lets go
    WatchdogSetLastStep(CloseHeldRecording);
  }
  AudioClose();
  speaker = SpeakerVoice();
  if (setting == "none") return true;
  if (setting == "device") return OpenDevice();
  if (setting.rfind("wav:", 0) == 0 && setting.size() > 4) {
    wavPath = setting.substr(4);
    std::string reason;
    if (!WavOpen(wav, wavPath, AudioSampleRate, reason)) {
      if (why) *why = reason;
      return false;
    }
    wavFailed = false;
    wavFrames = 0;
    wavStartFrame = HostNowMilliseconds() * AudioSampleRate / 1000;
    output = Output::Wav;
    return true;
  }
  return false;
}

void AudioClose() {
  if (output == Output::Device) {
    SoundDeviceClose();   // waits for a fill under way
  } else if (output == Output::Wav) {
    std::lock_guard<std::recursive_timed_mutex> guard(mixLock);
    FinishRecording();
  }
  output = Output::None;
}

bool AudioAvailable() { return output != Output::None; }

void AudioLock() {
  mixLock.lock();
  // Whatever changes under the lock starts sounding now: the recording first catches up.
  RenderWavUpTo(HostNowMilliseconds());
}

void AudioUnlock() { mixLock.unlock(); }

void AudioAdvanceTo(uint64_t milliseconds) {
  if (output != Output::Wav) return;
  std::lock_guard<std::recursive_timed_mutex> guard(mixLock);
  RenderWavUpTo(milliseconds);
}

void AudioSetSpeaker(unsigned hertz) {
  AudioLock();
  if (output == Output::Device) {
    if (pendingSwitches.size() >= MostPendingSwitches) {
      ApplySpeaker(pendingSwitches.front().hertz);
      pendingSwitches.pop_front();
    }
    pendingSwitches.push_back({PreciseNowMs(), hertz});
    SoundDeviceWake();
  } else {
    ApplySpeaker(hertz);
  }
  AudioUnlock();
}

bool AudioSilent() {
  std::lock_guard<std::recursive_timed_mutex> guard(mixLock);
  return !voicesSound && pendingSwitches.empty() && speaker.level == 0.0 && speaker.target == 0.0;
}

uint64_t AudioRecordedFrames() { return wavFrames; }

void AudioAddVoice(AudioVoice voice) {
  std::lock_guard<std::recursive_timed_mutex> guard(mixLock);
  if (std::find(voices.begin(), voices.end(), voice) == voices.end()) voices.push_back(voice);
  AudioWake();
}

void AudioWake() {
  std::lock_guard<std::recursive_timed_mutex> guard(mixLock);
  if (voices.empty()) return;
  voicesSound = true;
  if (output == Output::Device) SoundDeviceWake();
}

void AudioRemoveVoice(AudioVoice voice) {
  std::lock_guard<std::recursive_timed_mutex> guard(mixLock);
  voices.erase(std::remove(voices.begin(), voices.end(), voice), voices.end());
  if (voices.empty()) voicesSound = false;
}
