// Which retouch edits rest on which part of the analysis, so that an export can say what it
// left out when a network is not installed. Kept beside the steps' own gates in
// ai_retouch_pipeline.cpp: an edit listed here is one whose step returns early without it.
#include "vision/airetouch/ai_retouch.h"

#include <QSet>

namespace lumivare {

namespace {

// Every edit made through a mask of the class planes.
const QSet<QString> &planeEdits()
{
    static const QSet<QString> keys{
        "skinSmooth", "clothSmooth",  "bgBlur",    "bgLight",      "bgSaturation",    "bgColor",
        "blemish",    "shine",        "evenTone",  "eyeBags",      "foreheadWrinkle", "eyeWrinkle",
        "nasolabial", "clothWrinkle", "skinUnify", "skinWhiten",   "hairHue",         "hairSaturation",
        "hairGloss",  "bgClean",      "bgBalance", "clothBlemish", "stubble",         "tattoo",
        "whiteHair",  "skyEnhance",   "skyStyle",  "skinTexture",  "bgBokeh",
    };
    return keys;
}

// Every edit placed by the faces' boxes and landmarks.
const QSet<QString> &faceEdits()
{
    static const QSet<QString> keys{
        "eyeBrighten", "faceSlim",   "eyeBags",    "foreheadWrinkle", "eyeWrinkle", "nasolabial",
        "teethWhiten", "eyeWhiten",  "eyeEnlarge", "redEye",          "noseSlim",   "cheekPlump",
        "smile",       "doubleChin", "neckLines",  "lipLines",        "stubble",    "catchlight",
    };
    return keys;
}

} // namespace

UnservedEdits AiRetouch::unserved(const Adjustments &adjustments, const PhotoAnalysis &analysis)
{
    UnservedEdits unserved;
    for (const QString &key : adjustments.aiFields()) {
        if (!analysis.segmented() && planeEdits().contains(key))
            unserved.withoutPlanes << key;
        if (!analysis.facesSearched() && faceEdits().contains(key))
            unserved.withoutFaces << key;
    }
    return unserved;
}

} // namespace lumivare
