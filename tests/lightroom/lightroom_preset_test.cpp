// Reading Lightroom presets: the XMP packet (alone or inside another file), lrtemplate tables,
// setting values and what is carried over.
#include "engine/lightroom/lightroom_preset.h"

#include <gtest/gtest.h>

namespace lumivare {
namespace {

const char kXmp[] = R"(<x:xmpmeta xmlns:x="adobe:ns:meta/">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about="" xmlns:crs="http://ns.adobe.com/camera-raw-settings/1.0/"
    crs:Exposure2012="+0.35"
    crs:Contrast2012="-12"
    crs:Texture="+10">
   <crs:Contrast2012>40</crs:Contrast2012>
   <crs:Clarity2012> +25 </crs:Clarity2012>
   <crs:Name>
    <rdf:Alt>
     <rdf:li xml:lang="x-default">Salt &amp;lt; Pepper &amp; Co</rdf:li>
    </rdf:Alt>
   </crs:Name>
   <crs:ToneCurvePV2012>
    <rdf:Seq>
     <rdf:li>0, 0</rdf:li>
     <rdf:li>128, 140</rdf:li>
     <rdf:li>bad</rdf:li>
     <rdf:li>255, 255</rdf:li>
    </rdf:Seq>
   </crs:ToneCurvePV2012>
   <crs:ToneCurvePV2012Red>
    <rdf:Seq>
     <rdf:li>0, 0</rdf:li>
    </rdf:Seq>
   </crs:ToneCurvePV2012Red>
  </rdf:Description>
 </rdf:RDF>
</x:xmpmeta>)";

TEST(LightroomPresetTest, ReadsAnXmpPacket)
{
    // The packet carries its own crs:Name, so the file's base name, Salt, must not be used.
    const LightroomPreset preset = LightroomPreset::parse(QByteArray(kXmp), "/presets/Salt.xmp");
    // "&amp;lt;" decodes once: the "&" it produces starts no second entity.
    EXPECT_EQ(preset.name, "Salt &lt; Pepper & Co");
    EXPECT_DOUBLE_EQ(preset.number("Exposure2012"), 0.35);
    // An attribute wins over an element of the same name; element text is trimmed.
    EXPECT_EQ(preset.settings.value("Contrast2012"), "-12");
    EXPECT_EQ(preset.settings.value("Clarity2012"), "+25");
    // clarity() returns the setting as a fraction: +25 divided by 100 gives 0.25.
    EXPECT_DOUBLE_EQ(preset.clarity(), 0.25);
    // Unreadable items are skipped; a curve of one point is not kept.
    ASSERT_TRUE(preset.curves.contains("ToneCurvePV2012"));
    EXPECT_EQ(preset.curves.value("ToneCurvePV2012"),
              (QList<QPointF>{QPointF(0, 0), QPointF(128, 140), QPointF(255, 255)}));
    EXPECT_FALSE(preset.curves.contains("ToneCurvePV2012Red"));
    // Texture is listed because its value is not zero; the exposure, contrast, clarity and curve
    // settings of the same packet are not.
    EXPECT_EQ(preset.ignored(), QStringList{"Texture"});
}

TEST(LightroomPresetTest, FindsThePacketInsideOtherBytesAndReadsAnOpenOneToTheEnd)
{
    static const char kHead[] = "II*\0\x08\0\0\0\xff\xfe binary";
    static const char kTail[] = "\x80\x81 trailing";
    // The array contains zero bytes, so its length is passed, less one for the terminator. Built
    // from the pointer alone, the QByteArray would stop after "II*".
    QByteArray dng(kHead, sizeof kHead - 1);
    // This packet has no closing x:xmpmeta tag, so it runs to the end of the bytes: Shadows2012 is
    // found although binary bytes separate it from the rest.
    dng += R"(<x:xmpmeta><rdf:Description crs:Exposure2012="-1.5" crs:Name="In a DNG"/>)";
    dng += QByteArray(kTail, sizeof kTail - 1);
    dng += R"( crs:Shadows2012="+20")";
    const LightroomPreset preset = LightroomPreset::parse(dng, "/shots/IMG_0001.dng");
    EXPECT_EQ(preset.name, "In a DNG");
    EXPECT_DOUBLE_EQ(preset.number("Exposure2012"), -1.5);
    EXPECT_DOUBLE_EQ(preset.number("Shadows2012"), 20);

    // With a closing tag, what follows it is not read.
    const QByteArray closed = R"(<x:xmpmeta crs:A="1"></x:xmpmeta> crs:B="2")";
    const LightroomPreset cut = LightroomPreset::parse(closed, "/p/Closed.xmp");
    EXPECT_TRUE(cut.has("A"));
    EXPECT_FALSE(cut.has("B"));
    // Without a crs:Name the name falls back to the file name, less its extension.
    EXPECT_EQ(cut.name, "Closed");
}

TEST(LightroomPresetTest, ReadsAnLrTemplate)
{
    const QByteArray text = R"(s = {
	id = "5C3B",
	internalName = "Warm Fade",
	title = "Warm Fade",
	type = "Develop",
	value = {
		settings = {
			Exposure2012 = 0.5,
			Exposure2012 = "text loses to the number",
			Contrast2012 = -20,
			ConvertToGrayscale = true,
			LensProfileEnable = true,
			Look = "Vintage 07",
			VignetteAmount = -50,
			GrainAmount = 25,
			Temperature = 6500
			ToneCurvePV2012 = {
				0,
				20,
				255,
				235,
				128,
			},
		},
		uuid = "AB",
	},
	version = 0,
})";
    const LightroomPreset preset = LightroomPreset::parse(text, "C:\\presets\\warm.lrtemplate");
    EXPECT_EQ(preset.name, "Warm Fade");
    EXPECT_EQ(preset.settings.value("Exposure2012"), "0.5");
    EXPECT_DOUBLE_EQ(preset.number("Contrast2012"), -20);
    // The bare word true of the table is stored as the text "True", a spelling that isTrue()
    // accepts.
    EXPECT_EQ(preset.settings.value("ConvertToGrayscale"), "True");
    EXPECT_TRUE(preset.isTrue("ConvertToGrayscale"));
    EXPECT_DOUBLE_EQ(preset.number("Temperature"), 6500); // ends at a line break, no comma
    // An odd count of curve numbers drops the last one.
    EXPECT_EQ(preset.curves.value("ToneCurvePV2012"), (QList<QPointF>{QPointF(0, 20), QPointF(255, 235)}));
    // Look leads to "Profile" and LensProfileEnable = true to "Lens corrections". The grayscale,
    // vignette, grain and temperature settings are not reported.
    EXPECT_EQ(preset.ignored(), (QStringList{"Profile", "Lens corrections"}));
    // The sign turns round along with the scale: -50 becomes 0.5.
    EXPECT_DOUBLE_EQ(preset.vignette(), 0.5);
    // Grain has its own scale: 25 becomes 0.2, where dividing by 100 as for clarity would give
    // 0.25.
    EXPECT_DOUBLE_EQ(preset.grain(), 0.2);
}

TEST(LightroomPresetTest, RejectsWhatIsNeitherForm)
{
    // The first input assigns a table to s but has no settings table inside it, the second has no
    // table at all, and the third is empty.
    for (const QByteArray &bytes : {QByteArray("s={ Exposure2012=1 }"), QByteArray("plain text"), QByteArray()}) {
        try {
            LightroomPreset::parse(bytes, "/p/x.lrtemplate");
            // Reached only when parse() returns normally. Without this line a parser that accepted
            // the bytes would pass the test, since the check in the catch block would not run.
            ADD_FAILURE() << bytes.toStdString();
        } catch (const LightroomFormatError &error) {
            EXPECT_EQ(error.message(), "Not a Lightroom preset");
        }
    }
}

TEST(LightroomPresetTest, UnclosedCurveTagsCostOneScan)
{
    // Scanning to the end of the packet for each unclosed opening tag, 3 MB of them take hours.
    // The curve after them is still read, and so is one between them.
    QByteArray packet = "<x:xmpmeta>";
    for (int i = 0; i < 150000; ++i)
        packet += i == 75000 ? "<crs:ToneCurvePV2012Red><rdf:li>0, 0</rdf:li><rdf:li>255, 200</rdf:li>"
                               "</crs:ToneCurvePV2012Red>"
                             : "<crs:ToneCurvePV2012>";
    packet += "<crs:ToneCurvePV2012Blue><rdf:li>0, 10</rdf:li><rdf:li>255, 255</rdf:li></crs:ToneCurvePV2012Blue>";
    packet += "</x:xmpmeta>";
    // The 149,999 unclosed tags of 21 bytes each make about 3.15 million bytes: enough to make one
    // scan per tag very slow, yet below the 4 MB limit, past which parse() would throw.
    ASSERT_GT(packet.size(), 3000000);
    const LightroomPreset preset = LightroomPreset::parse(packet, "/in/many.xmp");
    // The keys are expected in sorted order, not packet order, so Blue precedes Red.
    // ToneCurvePV2012 is absent because none of its openings has a closing tag.
    EXPECT_EQ(preset.curves.keys(), (QStringList{"ToneCurvePV2012Blue", "ToneCurvePV2012Red"}));
    EXPECT_EQ(preset.curves.value("ToneCurvePV2012Red"), (QList<QPointF>{{0, 0}, {255, 200}}));

    // The first closing tag after an opening one ends it, past a second opening of the same name.
    const LightroomPreset nested = LightroomPreset::parse(
        "<x:xmpmeta><crs:ToneCurvePV2012><rdf:li>0, 0</rdf:li><crs:ToneCurvePV2012><rdf:li>9, 9</rdf:li>"
        "</crs:ToneCurvePV2012><rdf:li>255, 255</rdf:li></crs:ToneCurvePV2012></x:xmpmeta>",
        "/in/nested.xmp");
    EXPECT_EQ(nested.curves.value("ToneCurvePV2012"), (QList<QPointF>{{0, 0}, {9, 9}}));
}

TEST(LightroomPresetTest, RefusesAPresetAbove4Megabytes)
{
    // The filler alone is exactly as long as the limit, so the text around it takes both inputs
    // over.
    const QByteArray filler(LightroomPreset::kMaxPresetBytes, ' ');
    for (const QByteArray &bytes : {"<x:xmpmeta crs:Exposure2012=\"1\">" + filler + "</x:xmpmeta>",
                                    "s = { settings = { Exposure = 1, }," + filler + "}"}) {
        try {
            LightroomPreset::parse(bytes, "/in/large.xmp");
            ADD_FAILURE() << "read";
        } catch (const LightroomFormatError &error) {
            EXPECT_EQ(error.message(), "The preset is larger than 4 MB");
        }
    }
    // Only the packet counts: the bytes of the image around it do not.
    const LightroomPreset inDng =
        LightroomPreset::parse(filler + "<x:xmpmeta crs:Exposure2012=\"1\"></x:xmpmeta>" + filler, "/in/a.dng");
    // The file is more than twice the limit but its packet only a few dozen bytes, so the size has
    // to be measured on the packet once it is found.
    EXPECT_EQ(inDng.settings.value("Exposure2012"), "1");
}

TEST(LightroomPresetTest, NumbersAndNames)
{
    LightroomPreset preset;
    // The texts inf, nan and 1e999, which overflows a double, must give the fallback, so that no
    // caller gets a number that is not finite. No setting here holds 7, so a result of 7 can only
    // be the fallback.
    preset.settings = {{"Plus", "+0.35"}, {"Word", "warm"},   {"Infinite", "inf"}, {"NotANumber", "nan"},
                       {"Huge", "1e999"}, {"Spaced", " -4 "}, {"Empty", ""}};
    const struct {
        const char *name;
        double expected;
    } cases[] = {{"Plus", 0.35}, {"Word", 7},    {"Infinite", 7}, {"NotANumber", 7},
                 {"Huge", 7},    {"Spaced", -4}, {"Empty", 7},    {"Absent", 7}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(preset.number(c.name, 7), c.expected) << c.name;

    // Only the last extension is cut, so Warm.Film.xmp keeps its inner dot, and both kinds of
    // slash end the folder part. A dot that starts the name begins no extension: .xmp stays whole,
    // while .hidden.xmp becomes .hidden.
    const struct {
        const char *path;
        const char *expected;
    } names[] = {{"/a/b/Warm.Film.xmp", "Warm.Film"},
                 {"C:\\a\\Look.lrtemplate", "Look"},
                 {"/a/.xmp", ".xmp"},
                 {"noext", "noext"},
                 {"/a/.hidden.xmp", ".hidden"}};
    for (const auto &n : names)
        EXPECT_EQ(LightroomPreset::baseName(n.path), n.expected) << n.path;

    EXPECT_EQ(LightroomPreset::xmlText("a &quot;b&quot; &apos;c&apos; &gt; &amp;amp; &unknown;"),
              "a \"b\" 'c' > &amp; &unknown;");
}

TEST(LightroomPresetTest, ReportsWhatCannotBeCarriedOver)
{
    // An empty profile name or Adobe Standard reports nothing, and neither does a Texture of 0,
    // while -5 does. GradientBasedCorrections is reported even when empty. The expected names do
    // not follow the order of the map, where AutoLateralCA sorts first.
    const struct {
        QMap<QString, QString> settings;
        QStringList expected;
    } cases[] = {
        {{{"CameraProfile", "Adobe Standard"}, {"Texture", "0"}, {"LensProfileEnable", "False"}}, {}},
        {{{"CameraProfile", "Camera Vivid"}}, {"Profile"}},
        {{{"CameraProfile", ""}}, {}},
        {{{"GradientBasedCorrections", ""}, {"AutoLateralCA", "TRUE"}, {"Texture", "-5"}},
         {"Texture", "Masks", "Lens corrections"}},
    };
    for (const auto &c : cases) {
        LightroomPreset preset;
        preset.settings = c.settings;
        EXPECT_EQ(preset.ignored(), c.expected);
    }
}

} // namespace
} // namespace lumivare
