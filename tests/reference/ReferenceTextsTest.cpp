#include "MateriaMedica.h"
#include "MiasmDescriptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace quendral {
namespace {

constexpr std::string_view kBreak = "\r\n\r\n";

struct Entry {
    std::string_view name; // as shown at this list position
    int addedAs;           // 1-based place in RemedyListNames
    std::string_view opening;
};

// One row per list position, 0..53.
// clang-format off
constexpr std::array<Entry, kMateriaMedicaCount> kEntries{{
    {"Aconitum Nap ", 1, "Mind: Great fear, anxiety and worry accompany every ailment, however trivial."},
    {"Aletris Far ", 2, "Mind: Power and energy weakened."},
    {"Alumina ", 3, "Mind: Low spirited; fears loss of reason."},
    {"Apis Mel ", 4, "Mind: Apathy, indifference, and unconsciousness."},
    {"Argentum Nitricum", 52, "Mind: Thinks his understanding will and must fail."},
    {"Arnica Montana ", 5, "Mind: Fears touch, or the approach of anyone."},
    {"Arsenicum Album ", 6, "Mind: Great anguish and restlessness."},
    {"Aurum Met ", 7, "Mind: Feeling of self condemnation and utter worthlessness."},
    {"Belladonna ", 8, "Mind: Patient lives in a world of his own, engrossed by spec and visions and oblivious to surrounding realities."},
    {"Borax ", 9, "Mind: Extreme anxiety, especially from motions which have a downward direction, rocking, being carried downstairs, laid down."},
    {"Bryonia ", 10, "Mind: Exceedingly irritable; everything puts him out of humor."},
    {"Calcarea Carb ", 11, "Mind: Apprehensive; worse towards evening; fears loss of reason, misfortune, contagious diseases."},
    {"Cannabis Indica ", 12, "Mind: Excessive loquacity; exuberance of spirits."},
    {"Cantharis ", 13, "Mind: Furious delirium."},
    {"Carbo Veg ", 14, "Mind: Aversion to darkness."},
    {"Caulophyllum ", 15, "This is a woman's remedy."},
    {"Causticum ", 16, "Mind: Child does not want to go to bed alone."},
    {"Chamomilla ", 17, "Mind: Whining restlessness."},
    {"China ", 18, "Mind: Apathetic, indifferent, disobedient, taciturn, despondent."},
    {"Cimicifuga ", 19, "Mind: Sensation of a. cloud enveloping her."},
    {"Coffea Cruda ", 20, "Mind: Gaiety, easy comprehension, irritability, excited; senses acute."},
    {"Colocynthus ", 21, "Mind: Extremely irritable."},
    {"Conium ", 22, "Mind: Excitement causes mental depression."},
    {"Ferrum Met ", 23, "Mind: Irritability."},
    {"Gelsemium ", 24, "Mind: Desire to be quiet, to be left alone."},
    {"Graphites ", 25, "Mind: Great tendency to start."},
    {"Helonias ", 26, "Mind: Profound melancholy."},
    {"Hepar Sulph ", 27, "Mind: Anguish in the evening and night, with thoughts of suicide."},
    {"Hyocyamus ", 28, "Mind: Very suspicious."},
    {"Ignatia ", 29, "Mind: Changeable mood; introspective; silently brooding."},
    {"Iodium ", 30, "Mind: Anxiety when quiet."},
    {"Ipecac ", 31, "Mind: Irritable; holds everything in contempt."},
    {"Kali Carb ", 32, "Mind: Despondent."},
    {"Kreosotum ", 33, "Mental: Music causes weeping and palpitation."},
    {"Lachesis ", 34, "Mind: Great loquacity."},
    {"Lycopodium ", 35, "Mind: Melancholy; afraid to be alone."},
    {"Magnesia Phos ", 36, "Mind: Laments all the time about the pain."},
    {"Mercurius ", 37, "Mind: Slow in answering questions."},
    {"Natrum Mur ", 38, "Mind: Psychic causes of disease; ill effects of grief, fright, etc."},
    {"Nitric Acid ", 40, "Mind: Irritable, hateful, vindictive, headstrong."},
    {"Nux Moschata ", 39, "Mind: Changeable; laughing and crying."},
    {"Nux Vomica", 53, "Mind: Very irritable; sensitive to all impressions."},
    {"Petroleum ", 41, "Mind: Marked aggravation from mental emotions."},
    {"Phosphoric Acid", 54, "Mind: Listless."},
    {"Phosphorus ", 42, "Mind: Great lowness of spirits."},
    {"Pulsatilla ", 43, "Mind: Weeps easily."},
    {"Rhus Tox ", 44, "Mind: Listless, sad."},
    {"Sabina ", 45, "Mind: Music is intolerable, produces nervousness."},
    {"Sepia ", 46, "Mind: Indifferent to those loved best."},
    {"Silicea ", 47, "Mind: Yielding, faint-hearted, anxious."},
    {"Sulphur ", 48, "Mind: Very forgetful."},
    {"Tabacum ", 49, "Mind: Sensation of excessive wretchedness."},
    {"Veratrum Album", 50, "Mind: Melancholy, with stupor and mania."},
    {"Zincum Met", 51, "Mind: Weak memory."},
}};
// clang-format on

std::vector<std::string_view> Paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t at = text.find(kBreak); at != std::string_view::npos; at = text.find(kBreak)) {
        out.push_back(text.substr(0, at));
        text.remove_prefix(at + kBreak.size());
    }
    out.push_back(text);
    return out;
}

// "Mind", "Mental", "Modalities" or "Dose" when the paragraph opens with that heading (one
// leading blank and a full stop instead of the colon are tolerated), otherwise empty.
std::string_view Heading(std::string_view paragraph) {
    if (paragraph.starts_with(' '))
        paragraph.remove_prefix(1);
    for (std::string_view word : {"Mind", "Mental", "Modalities", "Dose"}) {
        if (paragraph.size() > word.size() + 1 && paragraph.starts_with(word) &&
            (paragraph[word.size()] == ':' || paragraph[word.size()] == '.') &&
            paragraph[word.size() + 1] == ' ')
            return word;
    }
    return {};
}

// The paragraph that gives the dosage: the one headed "Dose", or the third paragraph of position 0,
// which has no heading. Empty when there is none.
std::string_view DoseParagraph(int pos) {
    const auto paragraphs = Paragraphs(MateriaMedicaTexts[static_cast<std::size_t>(pos)]);
    if (pos == 0)
        return paragraphs.size() > 2 ? paragraphs[2] : std::string_view{};
    for (std::string_view p : paragraphs)
        if (Heading(p) == "Dose")
            return p;
    return {};
}

// The potencies a paragraph names, as a number directly followed by the scale letter ("3X",
// "30C"), each converted to decimal steps so that 6C and 12X compare equal.
std::vector<int> PotenciesInDecimalSteps(std::string_view paragraph) {
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    std::vector<int> out;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(paragraph[i])) ||
            (i > 0 && isWordChar(paragraph[i - 1])))
            continue;
        std::size_t end = i;
        int value = 0;
        while (end < paragraph.size() && std::isdigit(static_cast<unsigned char>(paragraph[end])))
            value = value * 10 + (paragraph[end++] - '0');
        if (end < paragraph.size() && (paragraph[end] == 'X' || paragraph[end] == 'C') &&
            (end + 1 == paragraph.size() || !isWordChar(paragraph[end + 1])))
            out.push_back(paragraph[end] == 'C' ? 2 * value : value);
        i = end;
    }
    return out;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// States a reader must not treat alone: naming one as an indication has to say when it belongs
// with a doctor or midwife. Word stems, matched without regard to case.
// clang-format off
constexpr std::string_view kSeriousStates[] = {
    "head injur", "concussion", "dazed", "unconscious", "stupor",   // the brain
    "meningitis", "convuls",
    "delirium", "delirious", "mania", "suicid", "violence",         // the mind in danger
    "fever",                                                         // above all in a child
    "blister", "burns",                                              // burns beyond a small patch
    "bleed", "haemorrh", "anaemi",                                   // blood lost or wanting
    "albumin", "eclampsia", "miscarriage",                           // pregnancy
    "collapse", "vomiting", "diarrhoea", "dehydrat",                 // fluids lost
    "chest pain", "left arm", "palsy", "paralys",                    // heart and stroke
    "lump", "hard gland", "dropsy",                                  // to be examined
    "emergency",
};
// clang-format on

// The article matters: "the doctor" also stands inside symptoms ("sends the doctor away"), which
// send nobody anywhere.
constexpr std::string_view kReferrals[] = {"a doctor", "a midwife"};

// Whether a word beginning with `stem` stands in the lower-cased `text`; "lump" is not in "plump".
bool NamesWordStem(const std::string& text, std::string_view stem) {
    for (std::size_t at = text.find(stem); at != std::string::npos; at = text.find(stem, at + 1))
        if (at == 0 || std::isalpha(static_cast<unsigned char>(text[at - 1])) == 0)
            return true;
    return false;
}

// The first serious state a paragraph names without a referral in the same paragraph, or empty.
std::string_view UnreferredSeriousState(std::string_view paragraph) {
    const std::string text = Lower(paragraph);
    const auto names = [&](std::string_view stem) { return NamesWordStem(text, stem); };
    if (std::ranges::any_of(kReferrals, names))
        return {};
    const auto* found = std::ranges::find_if(kSeriousStates, names);
    return found == std::end(kSeriousStates) ? std::string_view{} : *found;
}

TEST(MiasmDescriptions, TextsInMiasmOrder) {
    struct Case {
        Miasm miasm;
        std::size_t length;
        std::string_view text;
    };
    // clang-format off
    const Case cases[] = {
        {Miasm::Psora, 534, "Psora is a general reaction that exists in evey living body. It used to be referred to as general itch. With modern day topical applications, antibiotics and other toxic elements it submerged in to the system and appears more as inner reactions. The most common forms of psora are skin reactions, allergies, hypersensitivity, anxiety, etc. It may be periodical such as reactions to allergens in spring or fall or aggravation during day or at night based on body's biorhythms. There are certain symptoms which are common in all miasma."},
        {Miasm::Syphilis, 244, "Syphilitic miasm is the loss of body's healthy reaction against micro organisms or toxins which may appear as ulcer or bacterial, viral or parasitic infections. Emotionally it can lead to phobias, anxities, depression, insomnia and dysfunction."},
        {Miasm::Sycosis, 219, "Sycotic miasm is the result of lack of body's healthy control over its system. This may initiate uncontrolled growth in the system, retention of toxins or water, poor circulation, warts, excrescences, obsessions, etc. ."},
        {Miasm::Tubercular, 172, "Tuberculosis miasm is the combination of psora and syphilitic maisma. The body looses its ability to withstand any onslaught of changes or other environmental interactions."},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.miasm));
        EXPECT_EQ(MiasmDescription(c.miasm), c.text);
        EXPECT_EQ(MiasmDescriptions[static_cast<std::size_t>(c.miasm)], c.text);
        EXPECT_EQ(MiasmDescription(c.miasm).size(), c.length);
        // A single paragraph, and nothing a printf-style formatter would take for a directive.
        EXPECT_EQ(c.text.find_first_of("\r\n%"), std::string_view::npos);
    }
}

TEST(MateriaMedica, TextFormat) {
    std::size_t total = 0;
    std::size_t shortest = SIZE_MAX;
    std::size_t longest = 0;
    for (int pos = 0; pos < kMateriaMedicaCount; ++pos) {
        SCOPED_TRACE(pos);
        const std::string_view text = MateriaMedicaTexts[static_cast<std::size_t>(pos)];
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto ch = static_cast<unsigned char>(text[i]);
            if (ch == '\r')
                EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "CR without LF at " << i;
            else if (ch == '\n')
                EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "LF without CR at " << i;
            else
                EXPECT_TRUE(ch >= 32 && ch <= 126) << "character " << int(ch) << " at " << i;
        }
        for (std::string_view paragraph : Paragraphs(text)) {
            // Catches leading or trailing breaks, doubled empty lines and single line breaks.
            EXPECT_FALSE(paragraph.empty());
            EXPECT_EQ(paragraph.find_first_of("\r\n"), std::string_view::npos) << paragraph;
        }
        EXPECT_GE(text.size(), 136u);
        EXPECT_LE(text.size(), 1067u);
        total += text.size();
        shortest = std::min(shortest, text.size());
        longest = std::max(longest, text.size());
    }
    EXPECT_EQ(total, 39889u);
    EXPECT_EQ(shortest, 136u);
    EXPECT_EQ(longest, 1067u);
}

TEST(MateriaMedica, EachTextOpensWithItsSentence) {
    for (int pos = 0; pos < kMateriaMedicaCount; ++pos) {
        SCOPED_TRACE(pos);
        const std::string_view text = MateriaMedicaTexts[static_cast<std::size_t>(pos)];
        const std::string_view opening = kEntries[static_cast<std::size_t>(pos)].opening;
        EXPECT_EQ(text.substr(0, opening.size()), opening);
    }
}

TEST(MateriaMedica, ParagraphHeadings) {
    using Headings = std::vector<std::string_view>;
    const Headings regular{"Mind", "Modalities", "Dose"};
    struct Exception {
        int pos;
        Headings headings;
    };
    const Exception exceptions[] = {
        {0, {"Mind", "Modalities", ""}},
        {1, {"Mind", "Dose"}},
        {15, {"", "Dose"}},
        {30, {"Mind", "Modalities", "Dose", ""}},
        {33, {"Mental", "Modalities", "Dose"}},
    };
    for (int pos = 0; pos < kMateriaMedicaCount; ++pos) {
        SCOPED_TRACE(pos);
        const auto paragraphs = Paragraphs(MateriaMedicaTexts[static_cast<std::size_t>(pos)]);
        Headings expected = regular;
        for (const Exception& e : exceptions)
            if (e.pos == pos)
                expected = e.headings;
        Headings actual;
        for (std::string_view p : paragraphs)
            actual.push_back(Heading(p));
        EXPECT_EQ(actual, expected);
    }
    // The paragraphs without a heading open with fixed sentences of their own.
    const std::string_view aconiteDose = Paragraphs(MateriaMedicaTexts[0]).back();
    const std::string_view iodiumLocal = Paragraphs(MateriaMedicaTexts[30]).back();
    EXPECT_TRUE(aconiteDose.starts_with("Sixth potency for sensory affections;"));
    EXPECT_TRUE(iodiumLocal.starts_with(
        "Locally the most powerful, least harmful and easily managed microbicide."));
}

TEST(MateriaMedica, PotencyScaleHelperReadsOnlyWholeTokens) {
    struct Case {
        std::string_view text;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"Dose: 1X to 3X; 6C and 200C.", {1, 3, 12, 400}},
        {"Dose: Sixth to thirtieth potency.", {}},
        {"Dose: 12X, 30CX, X3, 3Xs", {12}},
        {"Dose: 30C", {60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(PotenciesInDecimalSteps(c.text), c.steps);
    }
}

// A dose without its scale is ambiguous: the sixth decimal and the sixth centesimal differ a
// millionfold. Carbo Veg keeps its fixed wording.
TEST(MateriaMedica, EveryDoseNamesItsScale) {
    for (int pos = 0; pos < kMateriaMedicaCount; ++pos) {
        if (pos == 14)
            continue;
        SCOPED_TRACE(pos);
        const std::string_view dose = DoseParagraph(pos);
        ASSERT_FALSE(dose.empty());
        EXPECT_FALSE(PotenciesInDecimalSteps(dose).empty()) << dose;
    }
}

// Each sentence of a dose that mentions the tincture must forbid it, keep it to outward use, or
// report it as old practice; a tincture by mouth is a crude dose of the plant.
TEST(MateriaMedica, TinctureIsNeverOfferedByMouth) {
    const std::string_view markers[] = {"no ", "never", "not ", "outwardly", "older", "old texts"};
    for (int pos = 0; pos < kMateriaMedicaCount; ++pos) {
        SCOPED_TRACE(pos);
        std::string_view rest = DoseParagraph(pos);
        while (!rest.empty()) {
            const std::size_t stop = rest.find(". ");
            const std::string sentence = Lower(rest.substr(0, stop));
            rest = stop == std::string_view::npos ? std::string_view{} : rest.substr(stop + 2);
            if (sentence.find("tincture") == std::string::npos)
                continue;
            EXPECT_TRUE(std::ranges::any_of(markers, [&](std::string_view m) {
                return sentence.find(m) != std::string::npos;
            })) << sentence;
        }
    }
}

// Poisonous and allergenic sources: a strict one is never named below 6C; any other may be named
// lower only where the same paragraph keeps pregnancy and children at 6C or above.
TEST(MateriaMedica, PoisonsAndAllergensAreNotGivenLow) {
    constexpr int k6C = 12;
    enum class Rule { Strict, GuardedLow };
    struct Case {
        int pos;
        Rule rule;
    };
    // clang-format off
    const Case cases[] = {
        {3, Rule::Strict},       // bee venom, an allergen
        {15, Rule::Strict},      // blue cohosh, harms the newborn
        {22, Rule::Strict},      // hemlock
        {46, Rule::Strict},      // poison ivy, an allergen
        {47, Rule::Strict},      // savin, an abortifacient
        {0, Rule::GuardedLow},  {4, Rule::GuardedLow},  {5, Rule::GuardedLow},
        {6, Rule::GuardedLow},  {8, Rule::GuardedLow},  {9, Rule::GuardedLow},
        {10, Rule::GuardedLow}, {12, Rule::GuardedLow}, {13, Rule::GuardedLow},
        {18, Rule::GuardedLow}, {19, Rule::GuardedLow}, {21, Rule::GuardedLow},
        {24, Rule::GuardedLow}, {26, Rule::GuardedLow}, {28, Rule::GuardedLow},
        {29, Rule::GuardedLow}, {30, Rule::GuardedLow}, {31, Rule::GuardedLow},
        {33, Rule::GuardedLow}, {34, Rule::GuardedLow}, {37, Rule::GuardedLow},
        {40, Rule::GuardedLow}, {41, Rule::GuardedLow}, {42, Rule::GuardedLow},
        {44, Rule::GuardedLow}, {45, Rule::GuardedLow}, {51, Rule::GuardedLow},
        {52, Rule::GuardedLow},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        const std::string_view dose = DoseParagraph(c.pos);
        const std::vector<int> steps = PotenciesInDecimalSteps(dose);
        ASSERT_FALSE(steps.empty());
        const int lowest = std::ranges::min(steps);
        if (c.rule == Rule::Strict || lowest >= k6C) {
            EXPECT_GE(lowest, k6C) << dose;
            continue;
        }
        const std::string text = Lower(dose);
        EXPECT_NE(text.find("pregnancy"), std::string::npos) << dose;
        EXPECT_TRUE(text.find("children") != std::string::npos ||
                    text.find("infants") != std::string::npos)
            << dose;
        EXPECT_NE(text.find("6c"), std::string::npos) << dose;
    }
}

TEST(MateriaMedica, ReferralHelperNeedsTheReferralInTheParagraph) {
    struct Case {
        std::string_view paragraph;
        std::string_view unreferred;
    };
    const Case cases[] = {
        {"Dose: 6C, for bright red bleeding.", "bleed"},
        {"Dose: 6C, for bright red bleeding; bleeding that goes on needs a doctor.", ""},
        {"Mind: Talks of SUICIDE.", "suicid"},
        {"Mind: Sends the doctor away; after a head injury, dazed.", "head injur"},
        {"Dose: Albumin in the urine in pregnancy needs a midwife or doctor first.", ""},
        {"Mind: Weeps easily.", ""},
        {"Dose: For fair, plump people.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paragraph));
        EXPECT_EQ(UnreferredSeriousState(c.paragraph), c.unreferred);
    }
}

// A practitioner acting on a text alone must learn, where the text names a serious state, that
// the case belongs with a doctor or midwife, and learn it where the state is named. Carbo Veg
// keeps its fixed wording.
TEST(MateriaMedica, SeriousStatesSendTheReaderOn) {
    for (int pos = 0; pos < kMateriaMedicaCount; ++pos) {
        if (pos == 14)
            continue;
        SCOPED_TRACE(pos);
        for (std::string_view paragraph :
             Paragraphs(MateriaMedicaTexts[static_cast<std::size_t>(pos)])) {
            const std::string_view state = UnreferredSeriousState(paragraph);
            EXPECT_TRUE(state.empty())
                << "names \"" << state << "\" and sends nobody on: " << paragraph;
        }
    }
}

TEST(MateriaMedica, CarboVegExactly) {
    EXPECT_EQ(kEntries[14].name, "Carbo Veg ");
    EXPECT_EQ(MateriaMedicaTexts[14],
              "Mind: Aversion to darkness. Fear of ghosts. Sudden loss of memory.\r\n\r\n"
              "Modalities: Worse, evening; night and open air; cold; from fat food, butter, "
              "coffee, milk, warm damp weather; wine. Better, from eructation, from fanning, "
              "cold.\r\n\r\n"
              "Dose: First to third trituration in stomach disorders. Thirtieth potency and "
              "higher in chronic conditions, and in collapse.");
}

TEST(RemedyListNames, AddedInTheirOwnOrder) {
    for (const Entry& e : kEntries) {
        SCOPED_TRACE(std::string(e.name));
        EXPECT_EQ(RemedyListNames[static_cast<std::size_t>(e.addedAs - 1)], e.name);
    }
    std::vector<std::string_view> withoutBlank;
    for (std::string_view name : RemedyListNames)
        if (!name.ends_with(' '))
            withoutBlank.push_back(name);
    EXPECT_EQ(withoutBlank,
              (std::vector<std::string_view>{"Veratrum Album", "Zincum Met", "Argentum Nitricum",
                                             "Nux Vomica", "Phosphoric Acid"}));
}

// The lists sort their entries with case folded, so a text's index must follow that order and not
// the order in which the names are handed over.
TEST(RemedyListNames, CaseFoldedSortGivesTheTextPositions) {
    std::vector<std::string_view> sorted(RemedyListNames.begin(), RemedyListNames.end());
    std::ranges::sort(sorted, [](std::string_view a, std::string_view b) {
        return std::ranges::lexicographical_compare(a, b, [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) <
                   std::tolower(static_cast<unsigned char>(y));
        });
    });
    ASSERT_EQ(sorted.size(), kEntries.size());
    for (std::size_t pos = 0; pos < sorted.size(); ++pos) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(sorted[pos], kEntries[pos].name);
    }
    const auto at = [&](std::string_view name) {
        return std::ranges::find(sorted, name) - sorted.begin();
    };
    EXPECT_EQ(at("Argentum Nitricum"), 4); // added 52nd
    EXPECT_EQ(at("Caulophyllum "), 15);
    EXPECT_LT(at("Nitric Acid "), at("Nux Moschata "));  // added after it
    EXPECT_LT(at("Phosphoric Acid"), at("Phosphorus ")); // added last
    EXPECT_TRUE(MateriaMedicaTexts[4].starts_with("Mind: Thinks his understanding"));
    EXPECT_TRUE(MateriaMedicaTexts[15].starts_with("This is a woman's remedy."));
}

} // namespace
} // namespace quendral
