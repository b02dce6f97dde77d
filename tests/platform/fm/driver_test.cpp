// SPDX-License-Identifier: GPL-2.0-or-later
// The driver's functions and answers, and the driver as the machine finds it: the vector
// with its signature, installed only where there is a sound output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "fm_fixture.h"
#include "platform/fm.h"
#include "platform/fm/opl_chip.h"
#include "platform/fm/resident.h"
#include "platform/host.h"
#include "platform/host/audio.h"

namespace {

using namespace fm_test;

// Checks the FM driver at two levels. The first tests call an FmDriver directly, on a recording
// chip or an emulated one, and follow its answers, its status byte and its sound. The FmVector
// tests go through the resident copy instead: an audio output is opened, the driver is installed
// on an interrupt vector, and calls and rendering pass through CallFmInterrupt and FmRender. At
// both levels the status address, timer divisor and instruments are set before play, and song time
// advances only as samples are rendered. Output and resident driver are shared by the whole
// process, so that fixture undoes both after each test.
TEST(FmDriverFunctions, AnswerAsTheGameExpects) {
  DosBytes instruments(Record(0x10));
  DosBytes music({0x00, 0x90, 0x40, 0x40, 0x60, 0xFC});
  Rig rig;
  EXPECT_EQ(Call(rig.driver, 8), FmOk) << "reset";
  EXPECT_EQ(Call(rig.driver, 7), FmNotPlaying) << "stop with nothing playing";
  EXPECT_EQ(Call(rig.driver, 4, Divisor96), FmOk);
  EXPECT_EQ(Call(rig.driver, 5, 0), FmOk);
  EXPECT_EQ(Call(rig.driver, 2, 0, 1, instruments.data), FmOk);
  EXPECT_EQ(Call(rig.driver, 6, 0, 0, music.data), FmOk) << "play";
  EXPECT_EQ(rig.status.load(), 0xFF);
  EXPECT_EQ(Call(rig.driver, 6, 0, 0, music.data), FmAlreadyPlaying);
  // Rendering is what moves the song on; ten ticks leave it well short of its end, so the stop
  // below cuts off a sounding note.
  rig.Render(TickSample(10));
  EXPECT_EQ(rig.status.load(), 0xFF) << "still playing";
  EXPECT_EQ(Call(rig.driver, 7), FmOk) << "stop";
  EXPECT_EQ(rig.status.load(), 0);
  // ValueAt gives -1 when the register was never written, and -1 & 0x20 is not 0, so this also
  // fails if no key-off reached the chip.
  EXPECT_EQ(rig.chip.ValueAt(0xB0, rig.chip.now) & 0x20, 0) << "keyed off";
  EXPECT_EQ(Call(rig.driver, 7), FmNotPlaying);
  EXPECT_EQ(Call(rig.driver, 6, 0, 0, music.data), FmOk) << "plays again";
  EXPECT_EQ(Call(rig.driver, 8), FmOk) << "reset stops";
  EXPECT_FALSE(rig.driver.Playing());
  EXPECT_EQ(rig.status.load(), 0);
  for (uint16_t unknown : {0, 3, 9, 16, 0xFFFF})
    EXPECT_EQ(Call(rig.driver, unknown), FmUnknownFunction) << unknown;
}

TEST(FmDriverFunctions, TheStatusAddressCanBeWithdrawn) {
  DosBytes instruments(Record(0x10));
  DosBytes music({0x00, 0x90, 0x40, 0x40, 0x04, 0xFC});
  Rig rig;
  // Starts at 0x55 so that the 0 expected below can only come from the driver storing it.
  std::atomic<uint8_t> other{0x55};
  FmRegisters r;
  r.bx = 1;
  r.address = &other;
  rig.driver.Call(r);
  EXPECT_EQ(r.address, &rig.status) << "the previous address comes back";
  EXPECT_EQ(other.load(), 0) << "the new byte starts at 0";
  // A null address leaves the driver with no byte to report to. The song must still play to its
  // end, which RenderToEnd learns from Playing() and not from a status byte.
  Call(rig.driver, 1, 0, 0, nullptr);
  rig.Play(instruments, 1, music);
  rig.RenderToEnd();
  EXPECT_EQ(other.load(), 0) << "no longer written";
  EXPECT_EQ(rig.status.load(), 0);
}

// A half-sine wave lies all above zero, so the chip puts out a DC level with it; the
// driver's output is coupled as a sound card's is, and only the sound comes through.
TEST(FmDriverOutput, TheChipsOwnDcLevelIsCoupledAway) {
  OplChip chip(DriverCore, Rate);
  FmDriver driver(&chip);
  std::atomic<uint8_t> status{0};
  Call(driver, 1, 0, 0, &status);
  // A sustained carrier at full level with the half-sine wave; the modulator silent.
  std::vector<uint8_t> halfSine = {0x21, 0x21, 0x3F, 0x00, 0xF0, 0xF0, 0x00, 0x00, 0, 1, 0x01, 0, 0, 0, 0, 0};
  DosBytes instruments(halfSine);
  DosBytes music({0x00, 0xB0, 0x67, 0x00, 0x00, 0x90, 0x45, 0x7F, 0x81, 0x40, 0x80, 0x45, 0x00, 0x00, 0xFC});
  Call(driver, 4, Divisor96);
  Call(driver, 2, 0, 1, instruments.data);
  ASSERT_EQ(Call(driver, 6, 0, 0, music.data), FmOk);
  // Render adds to what the buffer holds, so it must start at zero for the mean to be the driver's
  // own.
  std::vector<int16_t> out(2 * Rate, 0);
  driver.Render(out.data(), int(out.size()), Rate);
  // The second half: the note held, long after its start.
  double sum = 0, squares = 0;
  // The buffer is 2 * Rate samples long, so starting at Rate leaves exactly Rate of them, the
  // divisor used below. Skipping the first half gives the coupling filter time to settle.
  for (size_t i = Rate; i < out.size(); i++) sum += out[i];
  double mean = sum / Rate;
  for (size_t i = Rate; i < out.size(); i++) squares += (out[i] - mean) * (out[i] - mean);
  // The level is measured around the mean, so a leftover DC offset cannot pass for sound. With a
  // level of 5000 the mean must stay below 50.
  double rms = std::sqrt(squares / Rate);
  EXPECT_GT(rms, 1000) << "the note is heard";
  EXPECT_LT(std::fabs(mean), rms * 0.01) << "mean " << mean << ", level " << rms;
}

// The installed driver, through its vector, with the host's audio output.
class FmVector : public ::testing::Test {
 protected:
  // Runs once for the suite. The variables are set before HostStart so that they are in place when
  // the host comes up, with no window or sound device needed.
  static void SetUpTestSuite() {
    setenv("OVATIUM_VIDEO", "headless", 1);
    setenv("OVATIUM_AUDIO", "none", 1);
    unsetenv("OVATIUM_SCRIPT");
    HostStart();
  }
  // The driver goes first, then the output it played into; opening "none" closes the WAV file so
  // that it can be deleted. The error code form of remove does not throw.
  void TearDown() override {
    FmDriverRemove();
    AudioOpen("none");
    std::error_code ignored;   // closed first: Windows removes no open file
    std::filesystem::remove(WavPath(), ignored);
  }
  // The process id keeps test runs going on at the same time from writing to one file. Within a
  // run the name stays the same, so a test and its TearDown mean the same file.
  std::string WavPath() {
    return (std::filesystem::temp_directory_path() / ("fm-vector-" + std::to_string(getpid()) + ".wav"))
        .string();
  }
};

TEST_F(FmVector, InstallsOnlyWithASoundOutput) {
  ASSERT_TRUE(AudioOpen("none"));
  EXPECT_EQ(FmDriverInstall(), 0);
  EXPECT_FALSE(FmDriverInstalled());
  uint8_t bytes[5];
  // Walks all 64 vectors from 0x80 to 0xBF, so a driver installed at an unexpected place would be
  // found too. The string is built with a length of 5 because the bytes are zeros, which would
  // otherwise end it at once.
  for (int v = 0x80; v <= 0xBF; v++) {
    ReadVectorSignature(uint8_t(v), bytes);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 5), std::string(5, '\0')) << v;
  }
  FmRegisters r;
  r.bx = 8;
  CallFmInterrupt(0x80, r);
  EXPECT_EQ(r.ax, FmUnknownFunction) << "nothing behind a free vector";
}

TEST_F(FmVector, TheFirstFreeVectorCarriesTheSignature) {
  ASSERT_TRUE(AudioOpen("wav:" + WavPath()));
  EXPECT_EQ(FmDriverInstall(), 0x80);
  // A second install answers with the vector already in use; the empty signature at 0x81 below
  // shows that no second copy was made.
  EXPECT_EQ(FmDriverInstall(), 0x80) << "resident once";
  uint8_t bytes[5];
  ReadVectorSignature(0x80, bytes);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 5), "FMDRV");
  ReadVectorSignature(0x81, bytes);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 5), std::string(5, '\0'));
  FmRegisters r;
  r.bx = 8;
  CallFmInterrupt(0x81, r);
  EXPECT_EQ(r.ax, FmUnknownFunction);
  // The call to the free vector 0x81 must not have reached the driver, so the count is still 0 and
  // the reset through 0x80 makes it 1.
  EXPECT_EQ(FmDriverCallCount(), 0u);
  r = FmRegisters();
  r.bx = 8;
  CallFmInterrupt(0x80, r);
  EXPECT_EQ(r.ax, FmOk);
  EXPECT_EQ(FmDriverCallCount(), 1u);
  FmDriverRemove();
  ReadVectorSignature(0x80, bytes);
  EXPECT_EQ(bytes[0], 0);
}

TEST_F(FmVector, TheMixerHearsTheSong) {
  ASSERT_TRUE(AudioOpen("wav:" + WavPath()));
  ASSERT_EQ(FmDriverInstall(), 0x80);
  // An instrument that sounds: a sine carrier at full level, sustained.
  std::vector<uint8_t> organ = {0x21, 0x21, 0x3F, 0x00, 0xF0, 0xF0, 0x00, 0x00, 0, 0, 0x01, 0, 0, 0, 0, 0};
  DosBytes instruments(organ);
  DosBytes music({0x00, 0xB0, 0x67, 0x00, 0x00, 0x90, 0x45, 0x7F, 0x60, 0x80, 0x45, 0x00, 0x00, 0xFC});
  std::atomic<uint8_t> status{0};
  // Wraps one interrupt call: fresh registers each time, so nothing carries over from the call
  // before, and the driver's answer comes back in AX.
  auto call = [](uint16_t bx, uint16_t ax, uint16_t cx, const void* address) {
    FmRegisters r;
    r.bx = bx;
    r.ax = ax;
    r.cx = cx;
    r.address = address;
    CallFmInterrupt(0x80, r);
    return r.ax;
  };
  call(1, 0, 0, &status);
  call(4, Divisor96, 0, nullptr);
  call(2, 0, 1, instruments.data);
  ASSERT_EQ(call(6, 0, 0, music.data), FmOk);
  std::vector<int16_t> out(Rate / 2, 0);
  // The return value tells the mixer whether the song goes on; the samples are added into the
  // buffer.
  EXPECT_TRUE(FmRender(out.data(), int(out.size()), AudioSampleRate)) << "a voice that plays on";
  int peak = 0;
  for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
  EXPECT_GT(peak, 1000) << "the note is heard";
  EXPECT_EQ(status.load(), 0xFF);
  bool sounds = true;
  // Four more buffers bring the total to five times Rate / 2, or 124290 samples, well past the end
  // of the song. Only the last answer is kept, and the buffer is not cleared since its samples are
  // no longer looked at.
  for (int i = 0; i < 4; i++) sounds = FmRender(out.data(), int(out.size()), AudioSampleRate);
  EXPECT_EQ(status.load(), 0) << "a second of song has ended";
  EXPECT_FALSE(sounds) << "the mixer is told the song has ended";
}

}   // namespace
