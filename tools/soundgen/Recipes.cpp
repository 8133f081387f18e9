/*
 * Holds the table that ties each clip name to the function that renders it and to whether it
 * loops. Building the table only stores function pointers; nothing is synthesised until a caller
 * invokes make with a Context.
 */
#include "Recipes.hpp"

namespace soundgen {

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all = {
        {"Beep", false, beep},
        {"Beeps", false, beeps},
        {"Bell1", false, bell1},
        {"Bell2", false, bell2},
        {"BicycleBell", false, bicycleBell},
        {"Birdcall", false, birdcall},
        {"CarHorn", false, carHorn},
        {"ClownHorn", false, clownHorn},
        {"CockCrow", false, cockCrow},
        {"Cuckoo", false, cuckoo},
        {"DrumCymbalCrash", false, drumCymbalCrash},
        {"Fanfare", false, fanfare},
        {"Music1", false, music1},
        {"Music2", false, music2},
        {"Music3", false, music3},
        {"PartyHorn", false, partyHorn},
        {"Percussion", false, percussion},
        {"PianoMusic", false, pianoMusic},
        {"RingTone", false, ringTone},
        {"Satellite", false, satellite},
        {"SchoolBell", false, schoolBell},
        {"ToyNoisemakerHonk", false, toyNoisemakerHonk},
        {"Victory", false, victory},
        {"Whistle", false, whistle},
        {"WindChimes", false, windChimes},
        {"WindUp", false, windUp},
        {"Classroom", true, classroom},
        {"Coffeeshop", true, coffeeshop},
        {"FireBurning", true, fireBurning},
        {"Library", true, library, -7.0},
        {"OceanShore", true, oceanShore},
        {"Rain", true, rain},
        {"Stream", true, stream},
        {"Ticking", true, ticking},
        {"Wilderness", true, wilderness},
        {"WindThroughTrees", true, windThroughTrees},
        {"WindWithCrickets", true, windWithCrickets},
        {"FastTicking", true, fastTicking},
    };
    return all;
}

}  // namespace soundgen
