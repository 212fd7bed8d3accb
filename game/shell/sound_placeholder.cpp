// STAND-IN until the sound and music files land (they replace this whole file; delete it then).
// Silent: no device is opened, every call returns at once.
#include "form1.h"

namespace hop4 {

struct SoundParts {};

void SoundPartsDeleter::operator()(SoundParts* parts) const { delete parts; }

void Form1::サウンド初期設定() { Sound.reset(new SoundParts); }
void Form1::WsPlay(int32_t NextBuff) { (void)NextBuff; }
void Form1::MidiInit() {}
void Form1::MidiPlay(const std::string& path) { (void)path; }
void Form1::MidiLoop(const std::string& path) { (void)path; }
void Form1::MidiStop() {}
void Form1::MidiClose() {}

}  // namespace hop4
