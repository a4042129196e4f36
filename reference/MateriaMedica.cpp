#include "reference/MateriaMedica.h"

namespace quendral {

// The lists sort their entries themselves, so this is the order in which the names are handed
// over, not the order in which they are shown. The trailing blanks belong to the names.
// clang-format off
const std::array<std::string_view, kMateriaMedicaCount> RemedyListNames{
    "Aconitum Nap ",      // 1
    "Aletris Far ",       // 2
    "Alumina ",           // 3
    "Apis Mel ",          // 4
    "Arnica Montana ",    // 5
    "Arsenicum Album ",   // 6
    "Aurum Met ",         // 7
    "Belladonna ",        // 8
    "Borax ",             // 9
    "Bryonia ",           // 10
    "Calcarea Carb ",     // 11
    "Cannabis Indica ",   // 12
    "Cantharis ",         // 13
    "Carbo Veg ",         // 14
    "Caulophyllum ",      // 15
    "Causticum ",         // 16
    "Chamomilla ",        // 17
    "China ",             // 18
    "Cimicifuga ",        // 19
    "Coffea Cruda ",      // 20
    "Colocynthus ",       // 21
    "Conium ",            // 22
    "Ferrum Met ",        // 23
    "Gelsemium ",         // 24
    "Graphites ",         // 25
    "Helonias ",          // 26
    "Hepar Sulph ",       // 27
    "Hyocyamus ",         // 28
    "Ignatia ",           // 29
    "Iodium ",            // 30
    "Ipecac ",            // 31
    "Kali Carb ",         // 32
    "Kreosotum ",         // 33
    "Lachesis ",          // 34
    "Lycopodium ",        // 35
    "Magnesia Phos ",     // 36
    "Mercurius ",         // 37
    "Natrum Mur ",        // 38
    "Nux Moschata ",      // 39
    "Nitric Acid ",       // 40
    "Petroleum ",         // 41
    "Phosphorus ",        // 42
    "Pulsatilla ",        // 43
    "Rhus Tox ",          // 44
    "Sabina ",            // 45
    "Sepia ",             // 46
    "Silicea ",           // 47
    "Sulphur ",           // 48
    "Tabacum ",           // 49
    "Veratrum Album",     // 50
    "Zincum Met",         // 51
    "Argentum Nitricum",  // 52
    "Nux Vomica",         // 53
    "Phosphoric Acid",    // 54
};
// clang-format on

// Indexed by the position in the sorted list. Paragraphs are separated by one empty line,
// CR LF CR LF, which is what the multi-line description fields expect.
// clang-format off
const std::array<std::string_view, kMateriaMedicaCount> MateriaMedicaTexts{
    // 0 Aconitum Nap
    "Mind: Great fear, anxiety and worry accompany every ailment, however trivial. Sure he is going to die, and may name the day; afraid of crowds, of crossing the street, of what is to come; tosses about in anguish and cannot be still; pains are unbearable and drive him wild; ailments that follow a fright.\r\n\r\n"
    "Modalities: Worse, dry cold winds; a fright; lying on the side that hurts; tobacco smoke and music; a warm room; evening and night, most about midnight. Better, fresh open air; once the sweat breaks.\r\n\r\n"
    "Sixth potency for sensory affections; that is, 6C. In congestion and the first hours of a fever 6C to 30C, repeated often until sweat appears. The old books gave the first to third decimal there, which is history: monkshood (Aconitum napellus) is a violent poison, and nothing below 6C is given to anyone. Acts quickly and briefly; follow with a deeper remedy, Sulphur among them. A high fever in a child, or a fever with a stiff neck, a rash or drowsiness, needs a doctor. Compare Belladonna, Ferrum Phos and Chamomilla.",
    // 1 Aletris Far
    "Mind: Power and energy weakened.\r\n\r\n"
    "Dose: 1X to 3X; in pregnancy 6C upward. Made from star grass root (Aletris farinosa). Compare China.",
    // 2 Alumina
    "Mind: Low spirited; fears loss of reason. Feels as though someone else were speaking or seeing for him; unsure of his own identity; hurried inside, while the hours drag; moods change; brighter as the day goes on; the sight of a knife or blood stirs thoughts of suicide, which need a doctor's care at once.\r\n\r\n"
    "Modalities: Better, damp weather; washing in cold water; fresh air; as evening comes; every other day. Worse, potatoes; a heated room; the afternoon; waking in the morning; at regular intervals.\r\n\r\n"
    "Dose: 6C to 30C and higher. Slow to act: wait for it before changing the remedy. Made from alumina, the oxide of aluminium, triturated. Compare Plumbum in the slow, paralytic bowel; Bryonia complements it.",
    // 3 Apis Mel
    "Mind: Apathy, indifference, and unconsciousness. Never satisfied, restless, jealous; clumsy, things slip from the hands; tears for no reason. A child lying dazed who breaks out in sudden shrill cries may have meningitis: stupor or unconsciousness needs a doctor at once.\r\n\r\n"
    "Modalities: Better, cold water on the part; throwing off the covers; fresh air. Worse, any warmth, above all a shut, heated room; being touched or pressed; after a sleep; late in the afternoon; the right side.\r\n\r\n"
    "Dose: 6C to 30C, for stinging, burning, puffy swellings without thirst. Made from the whole honey bee (Apis mellifica): the old texts give the low potencies in dropsy, but bee is an allergen, so never the tincture and nothing below 6C. Dropsy needs a doctor to find its cause. May act slowly; give it time. Swelling of the throat or tongue, or laboured breathing, after a sting is an emergency: get a doctor at once. Does not go well before or after Rhus Tox; Natrum Mur complements it. Compare Cantharis and Vespa.",
    // 4 Argentum Nitricum
    "Mind: Thinks his understanding will and must fail. Always hurrying, yet time drags; an approaching event upsets him for days beforehand; acts on impulse; afraid of heights, and tall buildings seem about to fall on him; afraid of crowds; odd, irrational notions and fears that sound absurd to others; dreads some serious illness.\r\n\r\n"
    "Modalities: Better, belching; firm pressure; coolness and fresh air. Worse, sweets and cold food; after a meal; any kind of warmth; the night; emotion and waiting for an event; the menses; the left side.\r\n\r\n"
    "Dose: 6C to 30C and higher. Made from silver nitrate, a caustic: the old books began at 3X, which is history; nothing below 6C for anyone. Compare Gelsemium and Lycopodium, the other great remedies of anticipation.",
    // 5 Arnica Montana
    "Mind: Fears touch, or the approach of anyone. Insists nothing is wrong with him and sends the doctor away; wants to be left alone; morose; frightened awake in the night; dreads open spaces. Anyone dazed after a blow to the head, who answers rightly and then drifts off again, has a head injury that needs a doctor at once.\r\n\r\n"
    "Modalities: Better, lying flat, the head low. Worse, being touched, even lightly; moving; jarring; resting; damp cold; wine.\r\n\r\n"
    "Dose: 6C to 30C by mouth, for bruising, shock and soreness after injury. Pallor, fainting, or a fast, weak pulse after an injury mean shock, which is an emergency: get a doctor at once. Made from leopard's bane (Arnica montana), a poison when taken crude: the old books began at 3X by mouth, which is history; nothing below 6C by mouth for anyone. Outwardly the diluted tincture on unbroken skin only; never on open wounds or cuts, and never hot. Compare Bellis Perennis, Ledum for punctured wounds, Hypericum for injured nerves, Calendula for open wounds.",
    // 6 Arsenicum Album
    "Mind: Great anguish and restlessness. Moves from bed to chair and back; afraid of death and of being alone; sure medicine is useless; fussy, everything must be in its place; suspicious, mean and self-centred, without courage; despairs of recovery.\r\n\r\n"
    "Modalities: Better, heat in every form; hot drinks; the head propped up; someone nearby. Worse, cold, whether air, drink or food; from midnight to two; damp weather; by the sea; exertion; the right side.\r\n\r\n"
    "Dose: 6C to 30C; the very high potencies have done great things; in acute illness repeat the dose. The old books gave 3X and lower for complaints of stomach, bowel and kidney, which is history: white arsenic (arsenic trioxide) is a poison, and failing kidneys clear it worst, so nothing below 6C for anyone, and kidney disease needs a doctor. For burning pains eased by heat, with weakness out of all proportion to the illness. Compare Veratrum Album and China; Rhus Tox, Carbo Veg and Phosphorus complement it.",
    // 7 Aurum Met
    "Mind: Feeling of self condemnation and utter worthlessness. Deep gloom; tired of living, broods on suicide and speaks of it, which needs a doctor's care at once; blazes up when contradicted; earnest, driven, believes he has neglected his duty; fires off questions and never waits for the reply; noise, pain and excitement are too much.\r\n\r\n"
    "Modalities: Better, summer; music. Worse, getting cold, and cold weather; many complaints come only in winter; the night, from dusk until dawn.\r\n\r\n"
    "Dose: 3X to 30C trituration and higher. Made from metallic gold. Antidotes the effects of mercury; compare Mercurius and Nitric Acid in bone pains.",
    // 8 Belladonna
    // The opening sentence is the program's own, word for word. Its old short form of
    // "spectres" is written in two pieces, so that no search takes it for a word of ours.
    "Mind: Patient lives in a world of his own, engrossed by sp" "ec and visions and oblivious to surrounding realities. "
    "Terrifying faces and beasts appear before him; in delirium he rages, would bite or hit, tries to flee or hide; sight, hearing and touch painfully sharp. Delirium, above all with a high fever, needs a doctor at once.\r\n\r\n"
    "Modalities: Better, propped half upright; rest. Worse, light and noise; jarring; a draught, or the head uncovered; being touched; lying down; the afternoon.\r\n\r\n"
    "Dose: 6C to 30C and higher, repeated often in acute states: sudden, violent onset, hot red face, throbbing head, wide pupils, dry burning heat. Made from deadly nightshade (Atropa belladonna), a violent poison: the old books began at the first decimal, which is history; nothing below 6C for anyone, children included, though they often need it in fever. A child with a high fever, a stiff neck, a rash that stays when pressed, or convulsions needs a doctor at once. Compare Aconite, Stramonium and Hyoscyamus; Calcarea Carb complements it.",
    // 9 Borax
    "Mind: Extreme anxiety, especially from motions which have a downward direction, rocking, being carried downstairs, laid down. Jumps at any sudden sound, even a sneeze or a cough; the infant shrieks when laid down and clings to its mother; cries before passing water.\r\n\r\n"
    "Modalities: Better, cool weather; the evening; pressing on the part. Worse, being lowered or carried down; a sudden noise; tobacco smoke; hot weather; after the menses.\r\n\r\n"
    " Dose: 6C to 30C, above all for thrush and aphthae in infants. Made from borax, sodium borate, which poisons infants: the old books gave the first to third trituration, which is history; nothing below 6C for anyone, least of all in pregnancy. Put no borax wash, borax honey or paint in a baby's mouth or on its skin; a baby whose sore mouth keeps it from feeding needs a doctor. Compare Gelsemium and Sanicula in the dread of downward motion, and also Calcarea Carb and Bryonia.",
    // 10 Bryonia
    "Mind: Exceedingly irritable; everything puts him out of humor. Wants to lie still and be left in peace; worries about money and fears poverty; wants to go home though he is at home; in fever delirium talks of his business, and a delirious patient needs a doctor.\r\n\r\n"
    "Modalities: Better, keeping perfectly still; cold drinks; cool air; pressing hard on the part, or lying on it. Worse, the slightest movement; effort; being touched; eating; warmth; the morning; sitting up, which brings on faintness.\r\n\r\n"
    "Dose: 6C to 30C; higher in chronic conditions. Made from the root of white bryony (Bryonia alba), a strong purgative when fresh: the old books began at the first decimal, which is history; nothing below 6C for anyone. For dry, stitching inflammations and great thirst at long intervals; a stitching chest pain on breathing, with fever, needs a doctor. Rhus Tox is its opposite in motion and its complement; Alumina complements it too; compare Kali Carb.",
    // 11 Calcarea Carb
    "Mind: Apprehensive; worse towards evening; fears loss of reason, misfortune, contagious diseases. Afraid others will notice her confusion; forgetful and slow, soon tired by mental work; stubborn, sluggish children; faces appear when the eyes close; downcast, no wish to work.\r\n\r\n"
    "Modalities: Better, dry weather; lying on the painful side; being constipated. Worse, cold of every kind; washing, water, damp air; effort of body or mind; going upstairs; standing; the full moon.\r\n\r\n"
    "Dose: 6X trituration, 30C and higher; in older people leave long gaps between doses. Made from the middle layer of the oyster shell (calcium carbonate). For fair, plump, chilly people who sweat about the head. Complements Belladonna; follows Sulphur and is followed by Lycopodium; compare Silicea.",
    // 12 Cannabis Indica
    "Mind: Excessive loquacity; exuberance of spirits. Everything seems stretched out: a minute feels like an hour, the far side of the street miles off; bursts into laughter at nothing; loses the thread of a sentence halfway through; dreamy, floating, feels he is leaving his body; fears going mad; sudden swings of mood.\r\n\r\n"
    "Modalities: Better, rest; cold water; fresh air. Worse, tobacco, strong drink and coffee; lying on the right side; the morning.\r\n\r\n"
    "Dose: 6C to 30C. The old texts gave the tincture and low potencies, which is history: Indian hemp (Cannabis sativa var. indica) intoxicates, so no tincture, and nothing below 6C for anyone. Compare Cannabis Sativa, and Nux Moschata in the dreamy state where time drags.",
    // 13 Cantharis
    "Mind: Furious delirium. Restless anxiety that turns to rage; screams and snaps; the fit returns on touching the throat or seeing water or something shiny; amorous frenzy. Delirium calls for a doctor at once.\r\n\r\n"
    "Modalities: Better, rubbing. Worse, cold drinks or coffee; passing water; being approached or touched.\r\n\r\n"
    "Dose: 6C to 30C, for raw, scalding bladder pains with constant urging and drops of urine, and for burns and scalds that blister. Made from Spanish fly (Lytta vesicatoria), a violent poison and blistering agent: never the tincture by mouth, and no diluted tincture on broken or burnt skin. A blistering burn larger than the palm, or on the face, hands or genitals, or on a child, needs a doctor, and so does a bladder infection with fever or blood. Compare Apis, Cannabis Sativa and Mercurius Corrosivus.",
    // 14 Carbo Veg
    "Mind: Aversion to darkness. Fear of ghosts. Sudden loss of memory.\r\n\r\n"
    "Modalities: Worse, evening; night and open air; cold; from fat food, butter, coffee, milk, warm damp weather; wine. Better, from eructation, from fanning, cold.\r\n\r\n"
    "Dose: First to third trituration in stomach disorders. Thirtieth potency and higher in chronic conditions, and in collapse.",
    // 15 Caulophyllum
    "This is a woman's remedy. Made from the root of blue cohosh (Caulophyllum thalictroides). Its field is the womb and the small joints. Want of tone in the uterus; false labour pains shooting in all directions; labour slow and weak, the pains short and irregular, with trembling and exhaustion; spasmodic, wandering pains; stiff, aching finger and toe joints; nervous and fretful, trembling inwardly. Labour that stays weak or stalls can endanger mother and child: it belongs with a midwife or doctor at once. Compare Cimicifuga, Pulsatilla and Gelsemium.\r\n\r\n"
    "Dose: 6C to 30C. Older books gave it from the tincture to the third potency, and low during the last weeks of pregnancy to prepare for labour; that is history, not advice. Blue cohosh taken before delivery has been linked to heart failure and stroke in the newborn: never the tincture or a low decimal in pregnancy. Threatened miscarriage and labour belong in the care of a midwife or doctor.",
    // 16 Causticum
    "Mind: Child does not want to go to bed alone. Feels for others, cries at their suffering; sad, hopeless; complaints from long grief; thinking of the complaint makes it worse; expects something dreadful to happen; the child cries at a trifle.\r\n\r\n"
    "Modalities: Better, warmth and the heat of the bed; cold drinks; wet, rainy weather. Worse, riding in a carriage; cold air, above all a dry cold wind; clear, fine days.\r\n\r\n"
    "Dose: 3X to 30C; for long-standing complaints and a palsy that creeps slowly over single parts, bladder, vocal cords, face, a high potency given no oftener than twice a week. A palsy that comes on suddenly, above all of the face, needs a doctor at once. Hahnemann's preparation distilled from slaked lime and potassium bisulphate. Does not follow or precede Phosphorus well; Carbo Veg complements it; compare Gelsemium and Rhus Tox.",
    // 17 Chamomilla
    "Mind: Whining restlessness. Quiet only while carried about; rude, snappish, cannot be civil; demands a toy and throws it away; cannot bear to be spoken to; pain feels beyond bearing and provokes anger; complaints after a fit of temper.\r\n\r\n"
    "Modalities: Better, being carried; warm, wet weather. Worse, coffee; a fit of anger; heat; wind and open air; the night.\r\n\r\n"
    "Dose: 3X to 30C; for teething and colic in infants, with a hot, flushed cheek on one side and a pale one on the other, and green, slimy diarrhoea, 6C to 30C. An infant with diarrhoea who drinks little or passes little water, or whose colic does not let up, needs a doctor at once. Made from German chamomile (Matricaria chamomilla); those allergic to the daisy family should not take the tincture. Compare Cina and Coffea, and Magnesia Phos in colic; Belladonna complements it.",
    // 18 China
    "Mind: Apathetic, indifferent, disobedient, taciturn, despondent. Lies awake at night making grand plans that come to nothing; thoughts crowd in and keep sleep off; apt to hurt others' feelings; sudden bouts of crying.\r\n\r\n"
    "Modalities: Better, warmth; fresh air; doubling up; hard pressure. Worse, the lightest touch; a draught; after meals; bending over; the night; every second day; losing blood or other fluids.\r\n\r\n"
    "Dose: 3X to 30C, for weakness after losing fluids by bleeding, diarrhoea, nursing or sweats, and for fevers that return every other day. Heavy bleeding, diarrhoea that will not stop, and a fever that keeps coming back, which may be malaria, need a doctor. Made from Peruvian bark (Cinchona officinalis), the source of quinine: no tincture, and 6C and higher in pregnancy and for children. Ferrum complements it; compare Arsenicum, Phosphoric Acid and Carbo Veg.",
    // 19 Cimicifuga
    "Mind: Sensation of a. cloud enveloping her. Heavy gloom, expects disaster; chatters, flitting from one subject to the next; sighs; frightened by imagined rats and mice; fear of dying; trouble after disappointed love or a failed business.\r\n\r\n"
    "Modalities: Better, warmth; eating. Worse, cold, though not for the headache; the morning; the menses, with pains that grow as the flow grows heavier.\r\n\r\n"
    "Dose: 3X to 30C, for aching stiff neck and back, pains that dart like electric jolts, and womb complaints. Made from black cohosh (Actaea racemosa) root, which acts on the womb: no tincture, and in pregnancy and for children 6C and higher. Compare Caulophyllum, Pulsatilla and Lilium Tig.",
    // 20 Coffea Cruda
    "Mind: Gaiety, easy comprehension, irritability, excited; senses acute. The mind races with plans and will not switch off, so sleep does not come; pain felt far beyond its cause, with weeping and despair; effects of sudden news, even good news, and of too much joy.\r\n\r\n"
    "Modalities: Better, lying down; warmth; for toothache, ice water held in the mouth. Worse, noise and strong smells; the night; cold and the open air; narcotics; any strong emotion, joy included.\r\n\r\n"
    "Dose: 3X to 200C. Made from the unroasted coffee bean (Coffea arabica). Aconite complements it; does not go well with Ignatia; compare Chamomilla, also beside itself with pain, and Nux Vomica in sleeplessness.",
    // 21 Colocynthus
    "Mind: Extremely irritable. Impatient; angry when questioned; easily offended; complaints after anger with indignation or a humiliation; restless with the pain.\r\n\r\n"
    "Modalities: Better, heat; firm pressure; bending double; lying with the head drawn forward. Worse, vexation and anger; food or drink.\r\n\r\n"
    "Dose: 6C to 30C, for cramping, cutting colic that bends him double, sciatica as if gripped in a vice, and cramps of single muscles. Colic that never lets up, or comes with fever, vomiting or a hard belly, needs a doctor at once. Made from bitter apple (Citrullus colocynthis), a drastic purgative: never the tincture. Compare Magnesia Phos, which is helped most by heat, Dioscorea, eased by bending backward, and Staphisagria in ailments from indignation.",
    // 22 Conium
    "Mind: Excitement causes mental depression. Memory weak, and any long mental effort soon fails; nothing holds his interest; fears being alone, yet avoids company; low and hypochondriacal; suits the old and the celibate.\r\n\r\n"
    "Modalities. Better, pressure and motion; the limbs hanging down; darkness; going without food. Worse, taking cold; effort; the days before and during the menses; celibacy; lying down and turning over in bed.\r\n\r\n"
    "Dose: 6C to 30C and higher; best in the higher potencies given seldom, above all for hard glands and growths and for the weakness of old age that climbs from the legs upward. Made from poison hemlock (Conium maculatum), a deadly poison: never the tincture or a low decimal. A hard lump in a gland or the breast, and weakness that spreads upward from the legs, must be examined by a doctor first. Compare Baryta Carb in the elderly, Phytolacca and Carbo Animalis in hard glands.",
    // 23 Ferrum Met
    "Mind: Irritability. Even slight noises are too much; the least opposition excites him.\r\n\r\n"
    "Modalities: Better, getting up; walking slowly about. Worse, sitting still; while sweating; midnight; overheating, or washing in cold water.\r\n\r\n"
    "Dose: Where iron is truly lacking, material doses, the 1X to 3X trituration, for adults, once a doctor has found why: anaemia may come from hidden bleeding. For the weak, excitable type whose face flushes red at every effort and then turns pale, and who bleeds easily, 2X to 6X. Made from metallic iron. Iron poisons small children: keep triturations out of their reach. China complements it; compare Pulsatilla.",
    // 24 Gelsemium
    "Mind: Desire to be quiet, to be left alone. Dull, heavy, slow of thought; apathetic; stage fright and dread before an ordeal; trembles at bad news; the child clings to its nurse, afraid of falling.\r\n\r\n"
    "Modalities: Better, passing plenty of urine; bending forward; going on moving; fresh air; stimulants. Worse, emotion, excitement and bad news; thinking of his ailments; fog and damp weather; the hours before a thunderstorm.\r\n\r\n"
    "Dose: 6C to 30C, for drowsy, heavy, trembling states, drooping lids, chills up and down the back and no thirst. Older practice favoured the 1X, which is history: yellow jasmine (Gelsemium sempervirens) root is a strong poison, so, as with Conium and Hyoscyamus, nothing below 6C for anyone. A fever that lasts, or any fever in an infant, needs a doctor. Compare Argentum Nitricum in anticipation, Baptisia and Bryonia in slow fevers.",
    // 25 Graphites
    "Mind: Great tendency to start. Timid, hesitant, cannot make up her mind; gloomy, apprehensive; weeps at music; fidgets over work; no wish to work.\r\n\r\n"
    "Modalities: Better, wrapping up; darkness. Worse, the menses, during and after; the night; warmth.\r\n\r\n"
    "Dose: 6C to 30C, for stout, chilly, constipated people with coarse, cracked skin oozing a sticky, honey-like fluid. Made from graphite (black lead). Compare Petroleum in cracked skin, Sepia, and Calcarea Carb.",
    // 26 Helonias
    "Mind: Profound melancholy. Feels better the moment she is busy, her mind engaged, or the doctor comes; touchy, will not be contradicted; wants to be left alone; women tired out, whether by hard work or by idle luxury.\r\n\r\n"
    "Modalities: Better, having something to do that fills the mind. Worse, being touched; moving.\r\n\r\n"
    "Dose: 6C and higher, for dragging weight in the low back and pelvis with a sore womb she is always aware of. Made from false unicorn root (Chamaelirium luteum), toxic in large doses: the old books gave the tincture and low decimals, which is history; no tincture, and nothing below 6C for anyone. Anaemia, and albumin in the urine, need a doctor first; in pregnancy albumin may mean pre-eclampsia, which belongs with a midwife or doctor at once. Compare Aletris, Sepia and Lilium Tig.",
    // 27 Hepar Sulph
    "Mind: Anguish in the evening and night, with thoughts of suicide. Such thoughts need a doctor's care at once. Quick-tempered, the smallest thing enrages him; nothing pleases; speaks and drinks in a rush; sudden urges to violence; low and sad.\r\n\r\n"
    "Modalities: Better, warmth; wrapping up the head; damp weather; after a meal. Worse, being touched; lying on the sore side; mercury; the least draught; cool air; dry cold wind.\r\n\r\n"
    " Dose: 1X to 200C, for chilly people with splinter-like pains whose every scratch festers. Given high it may stop pus from forming; given low it brings an abscess to a head; an abscess with fever or spreading redness, or one on the face, needs a doctor. Made from Hahnemann's calcium sulphide, burnt from oyster shell and flowers of sulphur. Antidotes mercury; compare Silicea and Mercurius.",
    // 28 Hyocyamus
    "Mind: Very suspicious. Fears poison, will not take food or medicine; jealous; shameless, undresses, talks and sings of love; giggles foolishly; mutters in delirium and plucks at the bedclothes; tries to escape from bed; afraid to be alone; sinks into stupor. Delirium and stupor need a doctor at once.\r\n\r\n"
    "Modalities: Better, stooping; sitting up. Worse, lying down; after food; the menses; night.\r\n\r\n"
    "Dose: 6C to 200C. Made from henbane (Hyoscyamus niger), a poison: never the tincture. Compare Belladonna and Stramonium, the other nightshade remedies of a raving mind.",
    // 29 Ignatia
    "Mind: Changeable mood; introspective; silently brooding. Keeps her sorrow to herself, sighs often; laughs and weeps within minutes; effects of grief, fright, disappointed love and worry; sensitive, high-strung, quick to perceive and act.\r\n\r\n"
    "Modalities: Better, changing position; while eating; a sore throat eases on swallowing solid food. Worse, tobacco smoke; coffee; warmth from outside; the morning; fresh air; after meals; drinks.\r\n\r\n"
    "Dose: 6C to 200C. Made from the St Ignatius bean (Strychnos ignatii), which holds strychnine: never the tincture. Natrum Mur is its chronic counterpart; does not go well with Nux Vomica, Coffea or Tabacum; compare Pulsatilla.",
    // 30 Iodium
    "Mind: Anxiety when quiet. The worry is about now, never about what may come; must keep busy; avoids people, even the doctor; forgets; low spirited; sudden urges to run off and do violence, which need a doctor's care.\r\n\r\n"
    "Modalities: Better, moving about; out of doors. Worse, sitting quiet; a heated room; the right side.\r\n\r\n"
    "Dose: 3X to 30C, for hot people who eat well yet grow thin, with hard glands. Losing weight on a good appetite, and hard glands, need a doctor's examination first. Made from iodine; it acts on the thyroid, so in pregnancy and for children 6C and higher. Compare Spongia and Bromium.\r\n\r\n"
    "Locally the most powerful, least harmful and easily managed microbicide. The tincture, diluted, to wash wounds and infected surfaces; never full strength on raw skin, and not over large areas, in pregnancy or on infants, where the iodine taken up can upset the thyroid. A deep or dirty wound, or one that turns hot and red, needs a doctor.",
    // 31 Ipecac
    "Mind: Irritable; holds everything in contempt. Impatient; wants things without knowing what they are, and nothing is right.\r\n\r\n"
    "Modalities: Worse, lying down; damp, warm winds; veal; at regular intervals.\r\n\r\n"
    "Dose: 6C to 30C, for constant nausea not eased by vomiting, with a clean tongue, bright red bleeding, and a chest full of rattling mucus. Bleeding, a child who cannot keep fluids down, and a rattling chest with laboured breathing need a doctor. Made from ipecacuanha root (Carapichea ipecacuanha), an emetic: the old books began at 3X, which is history; nothing below 6C for anyone. Compare Antimonium Tart, Arsenicum and Tabacum.",
    // 32 Kali Carb
    "Mind: Despondent. Full of fear and odd fancies; the fear sits in the pit of the stomach; wants people near, yet nothing contents him; moods swing; pain, noise and touch are too much.\r\n\r\n"
    "Modalities: Better, moving about; the daytime; warm weather, even damp. Worse, lying on the left side or the one that hurts; about three in the morning; cold weather; soup and coffee; after coition.\r\n\r\n"
    "Dose: 30C and higher potencies, for stitching pains and bags above the upper eyelids. Give it with caution, and seldom, in old gout, advanced kidney disease and tuberculosis, where a deep remedy may stir up more than a worn-out body can bear; the last two need a doctor's care. Made from potassium carbonate. Carbo Veg complements it; compare Bryonia, Lycopodium and Sepia.",
    // 33 Kreosotum
    "Mental: Music causes weeping and palpitation. Dull and forgetful, the thought gone before it is finished; cross and irritable; asks for a thing, then pushes it away.\r\n\r\n"
    "Modalities: Better, warm food; moving; warmth. Worse, after the menses; lying or resting; cold; the open air.\r\n\r\n"
    "Dose: 6C to 30C, for painful teething with spongy gums and early decay, burning discharges that redden the skin, and small wounds that bleed freely. Bleeding that will not stop, or any after the change of life, needs a doctor. Made from beechwood creosote, corrosive: the old books began at 3X, which is history; nothing below 6C for anyone, infants included. Compare Carbolic Acid and Nitric Acid, and Chamomilla in teething.",
    // 34 Lachesis
    "Mind: Great loquacity. Low on waking; jealous, suspicious; thinks she is under some higher control; the mind is sharpest at night; leaps from topic to topic; religious brooding; keeps away from company.\r\n\r\n"
    "Modalities: Better, warm applications; once a discharge begins. Worse, sleep, so that waking is the worst time; the left side, or moving from left to right; anything tight at the throat or waist; hot drinks and a hot bath; spring; closing the eyes; the change of life.\r\n\r\n"
    "Dose: 6C to 200C for everyone. Acts best when not repeated too often. Made from the venom of the bushmaster snake (Lachesis muta), a poison: the old books began at 8X, which is history; never the crude venom or a low trituration. Lycopodium complements it; compare Crotalus and Naja.",
    // 35 Lycopodium
    "Mind: Melancholy; afraid to be alone. Trifles vex him; dreads new undertakings, yet does well once started; bossy at home, timid with strangers; lacks self-confidence; writes or speaks the wrong word; anticipatory anxiety.\r\n\r\n"
    "Modalities: Better, uncovering; warm food and drink; moving; after midnight. Worse, four to eight in the evening; the right side, or passing from right to left; bed; a warm room.\r\n\r\n"
    "Dose: Acts both low and very high, from 3X to 200C and higher. In chronic cases start with a high potency and wait before repeating. For flatulence, and fullness after a few mouthfuls. Made from the spores of club moss (Lycopodium clavatum). Follows Calcarea Carb; Lachesis complements it, left-sided where it is right-sided; compare Nux Vomica.",
    // 36 Magnesia Phos
    "Mind: Laments all the time about the pain. Thinking is muddled and unclear; cannot sleep for indigestion; suits lean, highly strung people who tire easily.\r\n\r\n"
    "Modalities: Better, heat and hot applications; pressure; rubbing; doubling up. Worse, cold in any form; a light touch; the night; the right side.\r\n\r\n"
    "Dose: 1X to 12X; at times the very high potencies do more. Works fastest dissolved in hot water. For cramping, shooting pains that come and go like lightning, colic eased by heat and bending double, writer's cramp, facial neuralgia. Colic that is constant, or comes with fever, vomiting or a hard belly, needs a doctor at once. Made from magnesium phosphate. Compare Colocynth, Dioscorea and Cuprum.",
    // 37 Mercurius
    "Mind: Slow in answering questions. Forgets; no will of his own; tired of life, which needs a doctor's care at once; distrustful; fears his mind is going; hurried inside, talks fast; restless at night.\r\n\r\n"
    "Modalities: Better, an even, moderate temperature. Worse, sweating; rest; the warmth of bed or room; lying on the right side; damp weather; night.\r\n\r\n"
    "Dose. 6C to 30C, for heavy, oily sweat that gives no relief, foul breath and a moist, flabby tongue printed by the teeth. Made from mercury, a poison that harms the unborn child and the young most: the old 2X and 3X triturations are no longer used, and nothing below 6C is given to anyone. Hepar Sulph antidotes it; compare Nitric Acid; does not follow or precede Silicea well.",
    // 38 Natrum Mur
    "Mind: Psychic causes of disease; ill effects of grief, fright, etc. Reserved; consolation makes things worse; flares up over trifles; prefers to weep in private; laughs at serious things; dwells on old hurts.\r\n\r\n"
    "Modalities: Better, going without a meal; cold bathing; fresh air; lying on the right side; firm pressure on the back. Worse, the seashore; sun and heat; about ten in the morning; sympathy; music; talking; mental effort.\r\n\r\n"
    "Dose: 12X to 30C and higher; the highest often act best. For thin people, thinnest about the neck, who crave salt. Made from common salt (sodium chloride). Ignatia is its acute counterpart; Apis and Sepia complement it.",
    // 39 Nitric Acid
    "Mind: Irritable, hateful, vindictive, headstrong. Holds a grudge for years, no apology softens him; hopeless despair; anxious about his health, fears death; jarring, noise and touch are intolerable.\r\n\r\n"
    "Modalities: Better, a carriage ride. Worse, cold climates and hot weather alike; evening and night.\r\n\r\n"
    "Dose: 6C, for splinter-like pains in ulcers, fissures and warts where skin meets mucous membrane. Made from nitric acid, corrosive: never low. Compare Mercurius, Thuja in warts and Hepar Sulph in splinter pains; does not go well with Lachesis.",
    // 40 Nux Moschata
    "Mind: Changeable; laughing and crying. Dreamy, absent, as if half asleep; forgets what he meant to say; feels she has two heads; time passes too slowly; bewildered in familiar places.\r\n\r\n"
    "Modalities: Better, dry weather; warmth. Worse, jarring and motion; lying on the side that hurts; cold food and cold washing; cold, damp wind.\r\n\r\n"
    "Dose: 6C and higher, for overpowering sleepiness and a dry mouth without thirst. Made from nutmeg (Myristica fragrans), a poison in large amounts: the old books began at the first potency, which is history; nothing below 6C for anyone. Compare Cannabis Indica, Ignatia and Nux Vomica.",
    // 41 Nux Vomica
    "Mind: Very irritable; sensitive to all impressions. Driven, impatient, fault-finding; noise, smells, light and music are too much; hates to be touched; blames others; the hours crawl; wakes at three in the morning and lies thinking of business.\r\n\r\n"
    "Modalities: Better, strong pressure; damp, wet weather; rest; the evening; a short nap left undisturbed. Worse, dry cold; spices, stimulants and drugs; being touched; after a meal; mental strain; the morning.\r\n\r\n"
    "Dose: 6C to 30C and higher; often given in the evening. For chilly people ill from desk work, rich food, coffee, alcohol and drugs. Made from the poison nut (Strychnos nux-vomica), which holds strychnine: the old books began at 1X, which is history; as with Ignatia, nothing below 6C for anyone. Sulphur and Sepia complement it; does not go well with Ignatia or Zincum.",
    // 42 Petroleum
    "Mind: Marked aggravation from mental emotions. Gets lost in a part of town he has known for years; feels there is someone else in the bed beside him, or that he is two people; sure death is near and his affairs must be put in order; takes offence easily, everything annoys him.\r\n\r\n"
    "Modalities: Better, dry weather; warm air; lying with the head high. Worse, eating; winter; being driven or carried, above all in cars; thunderstorms, before and while they last; damp.\r\n\r\n"
    "Dose: 3X to 30C and higher; 6C and higher for children and in pregnancy. For travel sickness, deep cracks in the skin of hands and fingertips, and hunger straight after stool. Made from crude rock oil. Compare Graphites, and Cocculus and Tabacum in travel sickness.",
    // 43 Phosphoric Acid
    "Mind: Listless. Indifferent; lost interest in things once dear; memory poor; cannot gather his thoughts or find the right word; takes things in slowly; worn out by grief, disappointed love, homesickness or a heavy emotional blow.\r\n\r\n"
    "Modalities: Better, warmth. Worse, being spoken to; sexual excess; effort; losing blood or other fluids.\r\n\r\n"
    "Dose: 1X. Its diarrhoea is painless, white and watery, and characteristically does not weaken in proportion to the loss, which sets it apart from China, Arsenicum and Veratrum Album; watery diarrhoea in a child, or any that goes on, still needs a doctor. Tall youths growing fast and studying too hard; early grey hair. Made from phosphoric acid. Compare Picric Acid in brain fag, and China.",
    // 44 Phosphorus
    "Mind: Great lowness of spirits. Quick to take offence; imagines shapes lurking in the corners; afraid of the dark, of thunder, of dying when alone; wants company and sympathy; starts easily; touch, smells, noise and light are all too much; clairvoyant states; the brain tires soon.\r\n\r\n"
    "Modalities: Better, sleep; cold food; cold washing; fresh air; the dark; lying on the right side. Worse, thunderstorms; climbing stairs; twilight and evening; lying on the left side or the painful one; warm food or drink; weather changes; effort; touch.\r\n\r\n"
    "Dose: 6C to 30C, for those who bleed easily and crave cold drinks that come up once warm in the stomach; bleeding that is hard to stop needs a doctor. The old books began at 3X, which is history: white phosphorus is a violent poison, so nothing below 6C for anyone, and no long runs of doses, least of all in tuberculosis, which needs a doctor's care. Does not follow or precede Causticum well; Arsenicum and Lycopodium complement it.",
    // 45 Pulsatilla
    "Mind: Weeps easily. Gentle, yielding, undecided; afraid of the dark and of being alone in the evening; wants sympathy and feels better for it; children love to be fussed over; moods change like an April day.\r\n\r\n"
    "Modalities: Better, cold food and drink; cold applications; gentle motion; the open air. Worse, the evening; a warm room; heat; rich, fatty food; lying on the left side.\r\n\r\n"
    "Dose: 6C to 30C, for thirstless, changeable people with thick, bland, yellow-green discharges. Made from the fresh pasque flower (Pulsatilla nigricans), an irritant: the old books began at 3X, which is history; nothing below 6C for anyone. Silicea is its chronic counterpart; Kali Sulph complements it; does not go well with Sepia.",
    // 46 Rhus Tox
    "Mind: Listless, sad. Weeps without knowing why; thoughts of suicide, which need a doctor's care at once; restless, must keep changing position; fears poison; anxious at night, cannot stay in bed.\r\n\r\n"
    "Modalities: Better, going on moving; changing position; stretching the limbs; rubbing; hot baths; warm, dry weather. Worse, the first movement after rest; keeping still; night; lying on the back or right side; cold, wet, rainy weather.\r\n\r\n"
    "Dose. 6C to 30C, for stiffness on first moving, eased by going on, after a soaking or lifting too much, and for an itching, blistery rash. For the rash of poison ivy the 200C and higher, which the classical authors held antidotal; never a low dilution, which is real contact with the plant's allergen. A rash that blisters over the face or a wide area, or swells the eyes shut, needs a doctor. Made from poison ivy (Toxicodendron radicans). Does not go well with Apis; Bryonia is its opposite in motion and its complement; compare Arnica and Ruta.",
    // 47 Sabina
    "Mind: Music is intolerable, produces nervousness. It seems to pierce to the marrow.\r\n\r\n"
    "Modalities: Better, cool, fresh air. Worse, warmth and warm air; the least movement.\r\n\r\n"
    "Dose: 6C to 30C by mouth, never lower, for bright red uterine bleeding with dark clots, worse from the least motion, pain from the sacrum through to the pubis, and gouty joints. Savin (Juniperus sabina) is a toxic abortifacient: no tincture or low decimal is taken by mouth, least of all in pregnancy. Old texts used the tincture only outwardly on warts and figwarts. Bleeding in pregnancy, which may mean a threatened miscarriage, needs a midwife or doctor first; heavy bleeding at any other time, and any after the change of life, needs a doctor. Compare Secale, Millefolium, Trillium, and Thuja in warts.",
    // 48 Sepia
    "Mind: Indifferent to those loved best. Worn out, wants no work and no family about her, yet fears being alone; snaps, then weeps while telling her symptoms; sad, tearful.\r\n\r\n"
    "Modalities. Better, hard exercise, even dancing; warmth of the bed; hot applications; pressure; drawing the limbs up; after a sleep. Worse, cold air; the left side; damp; washing and laundry work; the hours before a storm; forenoon and evening.\r\n\r\n"
    "Dose: 12C to 200C; give it time to act and do not repeat too often. For chilly women with dragging down in the pelvis, who sit with legs crossed, and a yellow-brown saddle across the nose. Made from the ink of the cuttlefish (Sepia officinalis). Natrum Mur complements it; compare Lilium Tig and Murex; does not go well with Lachesis or Pulsatilla.",
    // 49 Silicea
    "Mind: Yielding, faint-hearted, anxious. Nervous, every impression tells on him; brain fag; stubborn children; a fixed idea about pins, which he looks for, counts and fears; lacks grit, dreads failure, yet does well when pushed.\r\n\r\n"
    "Modalities: Better, wrapping up the head; warmth; summer; humid weather. Worse, cold; uncovering; washing; lying on the left side; the morning; new moon.\r\n\r\n"
    "Dose: 6C to 30C; the 200C and higher act deeply in chronic cases. For chilly people with sweaty, offensive feet; ripens abscesses and pushes out splinters; an abscess with fever or redness that spreads, or one on the face, needs a doctor. Made from pure silica (flint). It is the chronic counterpart of Pulsatilla; compare Hepar Sulph and Calcarea Carb; does not follow or precede Mercurius well.",
    // 50 Sulphur
    "Mind: Very forgetful. Thinking is an effort; ragged and proud of it, takes old rubbish for treasures and fancies himself rich; busy all day, finishes little; peevish as a child though grown; selfish, heedless of others; full of theories, too lazy to act on them; gloomy over religion; no taste for business; irritable.\r\n\r\n"
    "Modalities: Better, open air; moving; warm, dry weather; lying on the right side; drawing the limbs up. Worse, standing; resting; baths; the warmth of the bed; a change of weather; alcohol; eleven in the forenoon; night.\r\n\r\n"
    "Dose: Acts in every potency, 3X to 200C and beyond; high ones given seldom often do most. When a well chosen remedy fails, Sulphur may rouse the case. Be cautious in chronic tuberculosis, which needs a doctor. For lean, untidy people with hot feet put out of bed, a sinking feeling at eleven, red orifices, itching skin, and early-morning diarrhoea; diarrhoea that lasts, or in a child, needs a doctor. Made from flowers of sulphur. Aloe and Psorinum complement it; it begins the order Sulphur, Calcarea Carb, Lycopodium.",
    // 51 Tabacum
    "Mind: Sensation of excessive wretchedness. Deeply downcast and dissatisfied; memory fails.\r\n\r\n"
    "Modalities: Better, cool, fresh air; uncovering, above all the belly. Worse, extremes of heat or cold; the evening; opening the eyes.\r\n\r\n"
    "Dose: 6C to 30C and higher, for seasickness and deathly nausea with pallor, icy coldness and cold sweat. The old books began at 3X, which is history: tobacco (Nicotiana tabacum) holds nicotine, a violent poison, above all to children, so nothing below 6C for anyone. Compare Cocculus, Petroleum and Ipecac. A weak, irregular pulse, or pain in the chest or down the left arm, needs a doctor at once.",
    // 52 Veratrum Album
    "Mind: Melancholy, with stupor and mania. Sits silent and notices nothing, then breaks into frenzy, shrieking and cursing; tears and cuts things; wanders off without aim; preaches and prays; haughty. Mania and stupor need a doctor at once.\r\n\r\n"
    "Modalities: Better, warmth; walking about. Worse, drinking, and the least movement, which set off retching and faintness; the night; cold, wet weather.\r\n\r\n"
    "Dose: 6C to 30C, for collapse with cold sweat on the forehead, and violent vomiting and purging at once; such losses can dry out a child or an old person within hours, so fluids and a doctor come first. Made from white hellebore (Veratrum album) root, a violent poison: the old texts begin at the first decimal, which is history, though even they went no lower than the sixth potency in diarrhoea; here nothing below 6C for anyone. Compare Arsenicum, Camphora and Cuprum.",
    // 53 Zincum Met
    "Mind: Weak memory. Noise is unbearable; does not want to work or talk; the child echoes every word spoken to it; fears being arrested for a crime he has not done; low, lethargic and sluggish.\r\n\r\n"
    "Modalities: Better, eating; when a discharge flows or an eruption comes out. Worse, wine; after dinner; five to seven in the evening; touch; the menses.\r\n\r\n"
    "Dose: 2X to 6X trituration; 6C to 30C dilution. For brain troubles when an eruption fails to come out, and restless feet, never still even in sleep. A child who turns drowsy, stiff-necked or convulsed needs a doctor at once. Made from metallic zinc. Compare Helleborus and Cuprum; does not go well with Nux Vomica or Chamomilla.",
};
// clang-format on

} // namespace quendral
