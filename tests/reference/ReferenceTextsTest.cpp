#include "reference/MateriaMedica.h"
#include "reference/MiasmDescriptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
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

// One row per list position, 0..53. Belladonna's old short form of "spectres" is written in two
// pieces, as in the texts, so that no search takes it for a word of ours.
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
    {"Belladonna ", 8, "Mind: Patient lives in a world of his own, engrossed by sp" "ec and visions and oblivious to surrounding realities."},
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

// The sentences of a paragraph, split where a full stop is followed by a blank.
std::vector<std::string_view> Sentences(std::string_view paragraph) {
    std::vector<std::string_view> out;
    while (!paragraph.empty()) {
        const std::size_t stop = paragraph.find(". ");
        out.push_back(paragraph.substr(0, stop));
        paragraph =
            stop == std::string_view::npos ? std::string_view{} : paragraph.substr(stop + 2);
    }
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

constexpr int kSixthCentesimal = 12; // in decimal steps

// Whether a word beginning with `stem` stands in the lower-cased `text`; "lump" is not in "plump".
bool NamesWordStem(const std::string& text, std::string_view stem) {
    for (std::size_t at = text.find(stem); at != std::string::npos; at = text.find(stem, at + 1))
        if (at == 0 || std::isalpha(static_cast<unsigned char>(text[at - 1])) == 0)
            return true;
    return false;
}

// A potency below the sixth given in words ("the first to third decimal"), which the reader of
// figures above does not see.
bool NamesLowPotencyInWords(std::string_view sentence) {
    const std::string text = Lower(sentence);
    for (std::string_view ordinal : {"first", "second", "third", "fourth", "fifth"})
        for (std::string_view scale : {"decimal", "trituration", "dilution", "potency"})
            if (NamesWordStem(text, std::string(ordinal) + ' ' + std::string(scale)))
                return true;
    return false;
}

// Words that report a dose of the old books as past practice rather than advice.
constexpr std::string_view kHistoryMarkers[] = {"history", "no longer"};

// The first sentence of a text that advises a potency below 6C, in figures or in words, or empty.
// A sentence that names an old, lower potency only to call it history advises nothing.
std::string_view LowPotencyAdvice(std::string_view text) {
    for (std::string_view paragraph : Paragraphs(text))
        for (std::string_view sentence : Sentences(paragraph)) {
            const std::string lower = Lower(sentence);
            if (std::ranges::any_of(kHistoryMarkers, [&](std::string_view marker) {
                    return lower.find(marker) != std::string::npos;
                }))
                continue;
            const std::vector<int> steps = PotenciesInDecimalSteps(sentence);
            if (std::ranges::any_of(steps, [](int s) { return s < kSixthCentesimal; }) ||
                NamesLowPotencyInWords(sentence))
                return sentence;
        }
    return {};
}

// Words by which a text warns that its source does harm taken crude. Whole words: "Causticum" and
// "Toxicodendron" are names, not warnings.
// clang-format off
constexpr std::string_view kHarmWords[] = {
    "poison", "poisons", "poisonous", "toxic", "caustic", "corrosive", "intoxicates",
    "intoxicating", "purgative", "emetic", "irritant", "abortifacient", "allergen", "venom",
};
// clang-format on

// Whether `word` stands in the lower-cased `text` as a whole word.
bool NamesWholeWord(const std::string& text, std::string_view word) {
    const auto isLetter = [&](std::size_t at) {
        return at < text.size() && std::isalpha(static_cast<unsigned char>(text[at])) != 0;
    };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        if ((at == 0 || !isLetter(at - 1)) && !isLetter(at + word.size()))
            return true;
    return false;
}

// The first harm word a text uses, or empty. The mind paragraph is not read: "fears poison" there
// is the patient's fear, not a warning about the source.
std::string_view HarmWordOfSource(std::string_view text) {
    for (std::string_view paragraph : Paragraphs(text)) {
        if (Heading(paragraph) == "Mind" || Heading(paragraph) == "Mental")
            continue;
        const std::string lower = Lower(paragraph);
        for (std::string_view word : kHarmWords)
            if (NamesWholeWord(lower, word))
                return word;
    }
    return {};
}

// States a reader must not treat alone: naming one as an indication has to say when it belongs
// with a doctor or midwife. Word stems, matched without regard to case.
// clang-format off
constexpr std::string_view kSeriousStates[] = {
    "head injur", "concussion", "dazed", "unconscious", "stupor",   // the brain
    "meningitis", "convuls",
    "delirium", "delirious", "mania", "suicid", "violence",         // the mind in danger
    "tired of li",
    "fever",                                                         // above all in a child
    "blister", "burns",                                              // burns beyond a small patch
    "bleed", "haemorrh", "anaemi",                                   // blood lost or wanting
    "albumin", "eclampsia", "miscarriage", "labour",                 // pregnancy and birth
    "collapse", "shock", "vomiting", "diarrhoea", "dehydrat",        // fluids and pressure lost
    "chest pain", "left arm", "palsy", "paralys",                    // heart and stroke
    "lump", "hard gland", "dropsy", "colic",                         // to be examined
    "abscess", "wound",                                              // infection that may spread
    "tubercul", "consumption", "kidney",                             // long and wasting disease
    "emergency",
};
// clang-format on

// The article matters: "the doctor" also stands inside symptoms ("sends the doctor away"), which
// send nobody anywhere.
constexpr std::string_view kReferrals[] = {"a doctor", "a midwife"};

// The first serious state a paragraph names without a referral in the same paragraph, or empty.
std::string_view UnreferredSeriousState(std::string_view paragraph) {
    const std::string text = Lower(paragraph);
    const auto names = [&](std::string_view stem) { return NamesWordStem(text, stem); };
    if (std::ranges::any_of(kReferrals, names))
        return {};
    const auto* found = std::ranges::find_if(kSeriousStates, names);
    return found == std::end(kSeriousStates) ? std::string_view{} : *found;
}

// How the texts name a remedy when they relate another to it: the list name without its blank, or
// the short name the books use.
std::string_view NameInTexts(int pos) {
    struct ShortName {
        int pos;
        std::string_view name;
    };
    // clang-format off
    constexpr ShortName kShortNames[] = {
        {0, "Aconite"}, {1, "Aletris"}, {3, "Apis"}, {5, "Arnica"}, {6, "Arsenicum"},
        {7, "Aurum"}, {20, "Coffea"}, {21, "Colocynth"}, {23, "Ferrum"}, {28, "Hyoscyamus"},
        {53, "Zincum"},
    };
    // clang-format on
    for (const ShortName& s : kShortNames)
        if (s.pos == pos)
            return s.name;
    std::string_view name = kEntries[static_cast<std::size_t>(pos)].name;
    if (name.ends_with(' '))
        name.remove_suffix(1);
    return name;
}

// Whether `clause` names the remedy `name`, as a whole name: "Ferrum Phos" and "Mercurius
// Corrosivus" are other remedies, and "sulphur" in lower case is the substance.
bool NamesRemedy(std::string_view clause, std::string_view name) {
    const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = clause.find(name); at != std::string_view::npos;
         at = clause.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        const bool wordStart = at == 0 || !isLetter(clause[at - 1]);
        const bool wordEnd = end == clause.size() || !isLetter(clause[end]);
        const bool longerName = end + 1 < clause.size() && clause[end] == ' ' &&
                                std::isupper(static_cast<unsigned char>(clause[end + 1])) != 0;
        if (wordStart && wordEnd && !longerName)
            return true;
    }
    return false;
}

enum class Relation { Named, Complementary, Incompatible };

// What a text says of the remedy called `name`, one relation for each clause (up to a semicolon or
// a full stop) that names it.
std::set<Relation> RelationsTo(std::string_view text, std::string_view name) {
    std::set<Relation> out;
    for (std::string_view paragraph : Paragraphs(text))
        for (std::string_view sentence : Sentences(paragraph))
            while (!sentence.empty()) {
                const std::size_t stop = sentence.find(';');
                const std::string_view clause = sentence.substr(0, stop);
                sentence =
                    stop == std::string_view::npos ? std::string_view{} : sentence.substr(stop + 1);
                if (!NamesRemedy(clause, name))
                    continue;
                const std::string lower = Lower(clause);
                if (lower.find("does not go well") != std::string::npos ||
                    lower.find("does not follow or precede") != std::string::npos)
                    out.insert(Relation::Incompatible);
                else if (lower.find("complement") != std::string::npos)
                    out.insert(Relation::Complementary);
                else
                    out.insert(Relation::Named);
            }
    return out;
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
    EXPECT_EQ(total, 41560u);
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
        for (std::string_view inText : Sentences(DoseParagraph(pos))) {
            const std::string sentence = Lower(inText);
            if (sentence.find("tincture") == std::string::npos)
                continue;
            EXPECT_TRUE(std::ranges::any_of(markers, [&](std::string_view m) {
                return sentence.find(m) != std::string::npos;
            })) << sentence;
        }
    }
}

TEST(MateriaMedica, LowPotencyHelperSkipsOnlyWhatIsCalledHistory) {
    struct Case {
        std::string_view text;
        std::string_view advice;
    };
    const Case cases[] = {
        {"Dose: 6C to 30C and higher. Sixth potency for the senses.", ""},
        {"Dose: 3X to 30C.", "Dose: 3X to 30C."},
        {"Dose: 6C. The old books gave 1X.", "The old books gave 1X."},
        {"Dose: 6C. The old books gave 1X, which is history; 6C for anyone.", ""},
        {"Dose: 6C. The old 2X and 3X triturations are no longer used.", ""},
        {"Dose: 6C; in congestion the first to third decimal.",
         "Dose: 6C; in congestion the first to third decimal."},
        {"Mind: Weeps.\r\n\r\nDose: 30C. Locally the 2X.", "Locally the 2X."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(LowPotencyAdvice(c.text), c.advice);
    }
}

TEST(MateriaMedica, HarmHelperReadsWarningsAboutTheSourceOnly) {
    struct Case {
        std::string_view text;
        std::string_view word;
    };
    const Case cases[] = {
        {"Mind: Weeps.\r\n\r\nDose: 6C. Made from nutmeg, a poison in large amounts.", "poison"},
        {"Mind: Fears poison.\r\n\r\nDose: 6C. Made from salt.", ""},
        {"Mental: Fears poison.\r\n\r\nDose: 6C.", ""},
        {"Dose: 6C. Compare Causticum; made from Toxicodendron radicans.", ""},
        {"Dose: 6C. Indian hemp INTOXICATES.", "intoxicates"},
        {"Dose: 6C. Borax, which poisons infants.", "poisons"},
        {"A woman's remedy, from an abortifacient root.\r\n\r\nDose: 6C.", "abortifacient"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(HarmWordOfSource(c.text), c.word);
    }
}

// Poisonous and allergenic sources. A text that itself warns that its source is harmful taken crude
// (a poison, a caustic, a purgative and the like) advises nothing below 6C, for anyone; where the
// old books went lower, the sentence says that this is history. The table holds what the words do
// not show or must not lose: the known poisons, which stay under the rule if a rewording drops the
// warning, and the sources that may be given lower only where the same paragraph keeps pregnancy
// and children at 6C or above.
TEST(MateriaMedica, PoisonsAndAllergensAreNotGivenLow) {
    enum class Lowest { SixthForEveryone, SixthInPregnancyAndChildren };
    struct Case {
        int pos;
        Lowest lowest;
    };
    // clang-format off
    const Case cases[] = {
        {0, Lowest::SixthForEveryone},   // monkshood
        {3, Lowest::SixthForEveryone},   // bee venom, an allergen
        {4, Lowest::SixthForEveryone},   // silver nitrate, a caustic
        {5, Lowest::SixthForEveryone},   // leopard's bane, a poison taken crude
        {6, Lowest::SixthForEveryone},   // white arsenic
        {8, Lowest::SixthForEveryone},   // deadly nightshade
        {9, Lowest::SixthForEveryone},   // borax, which poisons infants
        {10, Lowest::SixthForEveryone},  // white bryony, a strong purgative
        {12, Lowest::SixthForEveryone},  // Indian hemp, an intoxicant
        {13, Lowest::SixthForEveryone},  // Spanish fly
        {15, Lowest::SixthForEveryone},  // blue cohosh, harms the newborn
        {21, Lowest::SixthForEveryone},  // bitter apple, a drastic purgative
        {22, Lowest::SixthForEveryone},  // hemlock
        {24, Lowest::SixthForEveryone},  // yellow jasmine
        {26, Lowest::SixthForEveryone},  // false unicorn root, toxic in large doses
        {28, Lowest::SixthForEveryone},  // henbane
        {29, Lowest::SixthForEveryone},  // St Ignatius bean, strychnine
        {31, Lowest::SixthForEveryone},  // ipecacuanha, an emetic
        {33, Lowest::SixthForEveryone},  // creosote, corrosive
        {34, Lowest::SixthForEveryone},  // bushmaster venom
        {37, Lowest::SixthForEveryone},  // mercury
        {40, Lowest::SixthForEveryone},  // nutmeg, a poison in large amounts
        {41, Lowest::SixthForEveryone},  // poison nut, strychnine
        {44, Lowest::SixthForEveryone},  // white phosphorus
        {45, Lowest::SixthForEveryone},  // fresh pasque flower, an irritant
        {46, Lowest::SixthForEveryone},  // poison ivy, an allergen
        {47, Lowest::SixthForEveryone},  // savin, an abortifacient
        {51, Lowest::SixthForEveryone},  // tobacco, nicotine
        {52, Lowest::SixthForEveryone},  // white hellebore
        {18, Lowest::SixthInPregnancyAndChildren}, {19, Lowest::SixthInPregnancyAndChildren},
        {30, Lowest::SixthInPregnancyAndChildren},
        {42, Lowest::SixthInPregnancyAndChildren},
    };
    // clang-format on
    // Iron is the one source whose warning does not set the rule. The body needs it: where it is
    // truly lacking, and a doctor has found why, the books give it in material doses, and low
    // triturations to the flushed type that bleeds. The harm the text names is an overdose in small
    // children, whom it keeps away from the triturations.
    constexpr int kIron = 23;
    for (int pos = 0; pos < kMateriaMedicaCount; ++pos) {
        SCOPED_TRACE(pos);
        const std::string_view text = MateriaMedicaTexts[static_cast<std::size_t>(pos)];
        const Case* row = std::ranges::find(cases, pos, &Case::pos);
        const bool listed = row != std::end(cases);
        const std::string_view harm = pos == kIron ? std::string_view{} : HarmWordOfSource(text);
        const std::string_view dose = DoseParagraph(pos);
        const std::vector<int> steps = PotenciesInDecimalSteps(dose);
        if (listed) {
            ASSERT_FALSE(steps.empty());
        }
        if (!harm.empty() || (listed && row->lowest == Lowest::SixthForEveryone)) {
            EXPECT_EQ(LowPotencyAdvice(text), std::string_view{})
                << (harm.empty() ? std::string("listed as a poison")
                                 : "the text calls its source \"" + std::string(harm) + '"');
            continue;
        }
        if (!listed || std::ranges::min(steps) >= kSixthCentesimal)
            continue;
        const std::string lower = Lower(dose);
        EXPECT_NE(lower.find("pregnancy"), std::string::npos) << dose;
        EXPECT_TRUE(lower.find("children") != std::string::npos ||
                    lower.find("infants") != std::string::npos)
            << dose;
        EXPECT_NE(lower.find("6c"), std::string::npos) << dose;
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

TEST(MateriaMedica, RelationHelperReadsEachClause) {
    using Relations = std::set<Relation>;
    struct Case {
        std::string_view text;
        std::string_view name;
        Relations relations;
    };
    const Case cases[] = {
        {"Natrum Mur complements it; compare Sepia.", "Natrum Mur", {Relation::Complementary}},
        {"Natrum Mur complements it; compare Sepia.", "Sepia", {Relation::Named}},
        {"Complements Belladonna; follows Sulphur.", "Belladonna", {Relation::Complementary}},
        {"Does not follow or precede Silicea well.", "Silicea", {Relation::Incompatible}},
        {"Sulphur complements it; does not go well with Ignatia or Zincum.",
         "Zincum",
         {Relation::Incompatible}},
        {"Lachesis is its left-sided counterpart.", "Lachesis", {Relation::Named}},
        {"Compare Ferrum Phos. Made from flowers of sulphur.", "Ferrum", {}},
        {"Compare Ferrum Phos. Made from flowers of sulphur.", "Sulphur", {}},
        {"Compare China.\r\n\r\nChina complements it.",
         "China",
         {Relation::Named, Relation::Complementary}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::string(c.name));
        EXPECT_EQ(RelationsTo(c.text, c.name), c.relations);
    }
}

// Two texts that name each other agree on how the two remedies stand: a partner one text calls
// complementary the other does not call incompatible, nor name merely in passing.
TEST(MateriaMedica, PartnersStateTheirRelationshipAlike) {
    const auto stated = [](std::set<Relation> relations) {
        relations.erase(Relation::Named);
        return relations;
    };
    int compared = 0;
    for (int a = 0; a < kMateriaMedicaCount; ++a)
        for (int b = 0; b < kMateriaMedicaCount; ++b) {
            if (a == b)
                continue;
            const auto there =
                RelationsTo(MateriaMedicaTexts[static_cast<std::size_t>(a)], NameInTexts(b));
            const auto back =
                RelationsTo(MateriaMedicaTexts[static_cast<std::size_t>(b)], NameInTexts(a));
            if (stated(there).empty() || back.empty())
                continue;
            ++compared;
            EXPECT_EQ(stated(back), stated(there))
                << NameInTexts(a) << " relates " << NameInTexts(b) << " otherwise than "
                << NameInTexts(b) << " relates " << NameInTexts(a);
        }
    // Partners that name each other exist; none found would mean the names are not being read.
    EXPECT_GT(compared, 0);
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
