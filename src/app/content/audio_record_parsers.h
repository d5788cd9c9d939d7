// Readers of the single records of the audio content: a layer of a sound effect, an instrument patch,
// and the plain fields of an effect and of a music track. Each starts from the record's defaults, takes
// what the data names and refuses values outside what the synthesiser is made for; the nested records
// and the checks across records belong to AudioContentLoader.
#pragma once

#include <array>
#include <string_view>

#include "app/content/record_reader.h"
#include "game/audio/instrument_patch.h"
#include "game/audio/music_track.h"
#include "game/audio/sound_effect_recipe.h"

namespace bastivor::app {

// Waveform names as the data writes them, in value order.
inline constexpr std::array<std::string_view, 5> kWaveformNames{"Sine", "Triangle", "Square", "Saw", "Noise"};

SoundLayer ReadSoundLayer(RecordReader& reader);
// The effect's id and seed; its layers are records of their own.
void ReadSoundEffectFields(RecordReader& reader, SoundEffectRecipe& out);
InstrumentPatch ReadInstrumentPatch(RecordReader& reader);
// Everything of a track but its four instrument patches, which are records of their own.
void ReadMusicTrackFields(RecordReader& reader, MusicTrack& out);

}  // namespace bastivor::app
