#include "MateriaMedica.h"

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
    "Mind: Great fear, anxiety and worry accompany every ailment, however trivial. Sure he is going to die, and may name the hour; afraid of crowds, of crossing the street, of what is to come; tosses about in anguish and cannot be still; pains are unbearable and drive him wild; ailments that follow a fright or shock.\r\n\r\n"
    "Modalities: Worse, evening, towards midnight; warm room; lying on the affected side; dry cold wind; fright; tobacco smoke; music. Better, open air; rest; when sweat breaks out.\r\n\r\n"
    "Sixth potency for sensory affections; that is, 6C. For congestion and the first hours of a fever 1X to 3X, repeated often until sweat appears. Acts quickly and briefly; follow with a deeper remedy, Sulphur among them. Made from monkshood (Aconitum napellus), a violent poison: the low decimals are for adults only, and in pregnancy and for children nothing below 6C. Compare Belladonna, Ferrum Phos and Chamomilla.",
    // 1 Aletris Far
    "Mind: Power and energy weakened.\r\n\r\n"
    "Dose: 1X to 3X; in pregnancy 6C upward. Made from star grass root (Aletris farinosa). Compare China.",
    // 2 Alumina
    "Mind: Low spirited; fears loss of reason. Feels as though someone else were speaking or seeing for him; unsure of his own identity; hurried inside, yet slow in all he does, and the hours drag; alarmed by impulses at the sight of a knife or blood; moods change; brighter as the day goes on.\r\n\r\n"
    "Modalities: Worse, on waking; afternoon; warm room; potatoes; periodically. Better, open air; cold washing; evening; alternate days; damp weather.\r\n\r\n"
    "Dose: 6C to 30C and higher. Slow to act: wait for it before changing the remedy. Made from alumina, the oxide of aluminium, triturated. Compare Plumbum in the slow, paralytic bowel; Bryonia complements it.",
    // 3 Apis Mel
    "Mind: Apathy, indifference, and unconsciousness. Jealous, busy, fidgety, hard to please; awkward, lets things fall; weeps without cause; in brain affections the child lies in stupor and breaks out in sudden shrill cries.\r\n\r\n"
    "Modalities: Worse, heat of any kind; shut, heated rooms; touch and pressure; late afternoon; after sleep; right side. Better, open air; uncovering; cold bathing.\r\n\r\n"
    "Dose: 6C to 30C, for stinging, burning, puffy swellings without thirst. Made from the whole honey bee (Apis mellifica): the old texts give the low potencies in dropsy, but bee is an allergen, so never the tincture, and nothing below 6C for anyone who reacts to stings. May act slowly; give it time. Swelling of the throat or tongue is an emergency. Does not go well before or after Rhus Tox; Natrum Mur complements it. Compare Cantharis and Vespa.",
    // 4 Argentum Nitricum
    "Mind: Thinks his understanding will and must fail. Always hurrying, yet time drags; an approaching event upsets him for days; impulsive; afraid of heights, and tall buildings seem about to fall on him; afraid of crowds and of being late; odd, irrational notions and fears that sound absurd to others; apprehensive of serious illness.\r\n\r\n"
    "Modalities: Worse, warmth in any form; night; sweets; cold food; after meals; emotion and anticipation; left side. Better, cool fresh air; belching; cold; firm pressure.\r\n\r\n"
    "Dose: 3X to 30C and higher; the higher ones suit the nervous and anticipatory states best; for children and in pregnancy 6C upward. Made from silver nitrate, a caustic. Compare Gelsemium and Lycopodium, the other great remedies of anticipation.",
    // 5 Arnica Montana
    "Mind: Fears touch, or the approach of anyone. Says he is quite well and sends the doctor away; wants to be left alone; morose; after a fall or a blow lies dazed, answers correctly, then drifts off again; night terrors after an accident; afraid of open spaces.\r\n\r\n"
    "Modalities: Worse, least touch; motion; jar; rest after exertion; damp cold; wine. Better, lying down, or with the head low; stretching out.\r\n\r\n"
    "Dose: 3X to 30C by mouth, for bruising, shock and soreness after injury; for children and in pregnancy 6C upward. Made from leopard's bane (Arnica montana), a poison when taken crude. Outwardly the diluted tincture on unbroken skin only; never on open wounds or cuts, and never hot. Compare Bellis Perennis, Ledum for punctured wounds, Hypericum for injured nerves, Calendula for open wounds.",
    // 6 Arsenicum Album
    "Mind: Great anguish and restlessness. Moves from bed to chair and back; afraid of death and of being alone; sure medicine is useless; fussy, everything must be in its place; suspicious, mean, selfish; lacks courage; despairs of recovery.\r\n\r\n"
    "Modalities: Worse, after midnight, one to three o'clock; cold air, cold drinks and cold food; wet weather; seashore; right side; exertion. Better, warmth; hot drinks; head raised; company.\r\n\r\n"
    "Dose: 3X to 30C; the highest potencies often act brilliantly. The lower in stomach, bowel and kidney complaints, the higher in nerve and skin complaints. In acute states repeated doses are advisable. White arsenic (arsenic trioxide) is a poison: the low triturations are for adults only, and in pregnancy and for children nothing below 6C. For burning pains eased by heat, with weakness out of all proportion to the illness. Compare Veratrum Album and China; Rhus Tox, Carbo Veg and Phosphorus complement it.",
    // 7 Aurum Met
    "Mind: Feeling of self condemnation and utter worthlessness. Deep gloom; weary of living; broods on suicide and talks of it; flares up at the least contradiction; serious, driven, feels he has failed in his duty; asks question after question without waiting for the answer; oversensitive to noise, pain and excitement.\r\n\r\n"
    "Modalities: Worse, cold weather and getting cold; complaints of winter; night, from sunset to sunrise; mental exertion; emotion. Better, open air; summer; music.\r\n\r\n"
    "Dose: 3X to 30C trituration; 200C in deep melancholy, seldom repeated. Made from metallic gold. Suicidal talk calls for a doctor's care as well. Antidotes the effects of mercury; compare Mercurius and Nitric Acid in bone pains.",
    // 8 Belladonna
    "Mind: Patient lives in a world of his own, engrossed by spec and visions and oblivious to surrounding realities. Sees monsters and frightful faces; wild delirium, wants to hide, bite, strike or run away; rage; all senses painfully keen.\r\n\r\n"
    "Modalities: Worse, touch; jar; noise; light; draught; uncovering the head; afternoon; lying down. Better, sitting half upright; warm room; rest.\r\n\r\n"
    "Dose: 1X to 30C and higher, repeated often in acute states: sudden, violent onset, hot red face, throbbing head, wide pupils, dry burning heat. Made from deadly nightshade (Atropa belladonna): the low decimals are for adults only; for children, who often need it in fever, and in pregnancy, 6C and higher. Compare Aconite, Stramonium and Hyoscyamus; Calcarea Carb complements it.",
    // 9 Borax
    "Mind: Extreme anxiety, especially from motions which have a downward direction, rocking, being carried downstairs, laid down. Starts at any sudden noise, a sneeze, a cough, the click of a latch; the infant screams when put down and clings to its mother; frets before stool; cannot keep his mind on his work.\r\n\r\n"
    "Modalities: Worse, downward motion; sudden noise; warm weather; after menses; smoking. Better, firm pressure; evening; cold weather.\r\n\r\n"
    " Dose: 1X to 3X trituration for adults only, never in pregnancy. Made from borax, sodium borate, which poisons infants: for thrush and aphthae of infants give 6C and higher by mouth, and put no borax wash, borax honey or paint in a baby's mouth or on its skin. Compare Gelsemium and Sanicula in the dread of downward motion, and also Calcarea Carb and Bryonia.",
    // 10 Bryonia
    "Mind: Exceedingly irritable; everything puts him out of humor. Wants to lie still and be left in peace; talks of his business in delirium; wants to go home though he is at home; worries about money and fears poverty.\r\n\r\n"
    "Modalities: Worse, least motion; morning; warmth; exertion; eating; touch; sitting up, which makes him faint. Better, lying on the painful side; firm pressure; rest; cold drinks; cool air.\r\n\r\n"
    "Dose: 1X to 12X; 30C and higher in chronic conditions; for children and in pregnancy 6C upward, since the fresh root is a strong purgative. Made from white bryony (Bryonia alba) root. For dry, stitching inflammations and great thirst at long intervals. Rhus Tox is its opposite in motion and its complement; Alumina complements it too; compare Kali Carb.",
    // 11 Calcarea Carb
    "Mind: Apprehensive; worse towards evening; fears loss of reason, misfortune, contagious diseases. Afraid others will notice her confusion; forgetful, slow, soon tired by mental work; obstinate, sluggish children; sees faces when the eyes close; low spirited, averse to work.\r\n\r\n"
    "Modalities: Worse, exertion of mind or body; climbing; cold in every form; water and washing; damp weather; full moon; standing. Better, dry weather; lying on the painful side; when constipated.\r\n\r\n"
    "Dose: 6X trituration, 30C and higher; repeat seldom in the elderly. Made from the middle layer of the oyster shell (calcium carbonate). For fair, plump, chilly people who sweat about the head. Complements Belladonna; follows Sulphur and is followed by Lycopodium; compare Silicea.",
    // 12 Cannabis Indica
    "Mind: Excessive loquacity; exuberance of spirits. Everything seems stretched out: a minute feels like an hour, the far side of the street miles off; bursts into laughter at nothing; loses the thread of a sentence halfway through; dreamy, floating, feels he is leaving his body; fears going mad; sudden swings of mood.\r\n\r\n"
    "Modalities: Worse, morning; coffee, alcohol and tobacco; lying on the right side. Better, fresh air; cold water; rest.\r\n\r\n"
    "Dose: 3X to 30C. The old texts give the tincture and low potencies, but Indian hemp (Cannabis sativa var. indica) intoxicates: no tincture, and 6C and higher for children and in pregnancy. Compare Cannabis Sativa, and Nux Moschata in the dreamy state where time drags.",
    // 13 Cantharis
    "Mind: Furious delirium. Restless anxiety that turns to rage; screams and snaps; the fit returns on touching the throat or seeing water or something shiny; amorous frenzy.\r\n\r\n"
    "Modalities: Worse, touch; approach; urinating; cold water or coffee. Better, rubbing; warmth.\r\n\r\n"
    "Dose: 6C to 30C, for raw, scalding bladder pains with constant urging and drops of urine, and for burns and scalds that blister. Made from Spanish fly (Lytta vesicatoria), a violent poison and blistering agent: never the tincture by mouth, and no diluted tincture on broken or burnt skin. A bladder infection with fever or blood needs a doctor. Compare Apis, Cannabis Sativa and Mercurius Corrosivus.",
    // 14 Carbo Veg
    "Mind: Aversion to darkness. Fear of ghosts. Sudden loss of memory.\r\n\r\n"
    "Modalities: Worse, evening; night and open air; cold; from fat food, butter, coffee, milk, warm damp weather; wine. Better, from eructation, from fanning, cold.\r\n\r\n"
    "Dose: First to third trituration in stomach disorders. Thirtieth potency and higher in chronic conditions, and in collapse.",
    // 15 Caulophyllum
    "This is a woman's remedy. Made from the root of blue cohosh (Caulophyllum thalictroides). Its field is the womb and the small joints. Want of tone in the uterus; false labour pains shooting in all directions; labour slow and weak, the pains short and irregular, with trembling and exhaustion; spasmodic, wandering pains; stiff, aching finger and toe joints; nervous and fretful, trembling inwardly. Compare Cimicifuga, Pulsatilla and Gelsemium.\r\n\r\n"
    "Dose: 6C to 30C. Older books gave it from the tincture to the third potency, and low during the last weeks of pregnancy to prepare for labour; that is history, not advice. Blue cohosh taken before delivery has been linked to heart failure and stroke in the newborn: never the tincture or a low decimal in pregnancy. Threatened miscarriage and labour belong in the care of a midwife or doctor.",
    // 16 Causticum
    "Mind: Child does not want to go to bed alone. Feels for others, cries at their suffering; sad, hopeless; complaints from long grief or nights of nursing; thinking of the complaint makes it worse; expects something dreadful to happen; the least thing makes the child cry.\r\n\r\n"
    "Modalities: Worse, dry cold wind; clear fine weather; cold air; riding in a carriage; evening. Better, damp, wet weather; warmth; heat of the bed; cold drinks.\r\n\r\n"
    "Dose: 3X to 30C; in chronic complaints and slowly creeping palsy of single parts, bladder, vocal cords, face, the higher potencies once or twice a week. Hahnemann's preparation distilled from slaked lime and potassium bisulphate. Does not follow or precede Phosphorus well; Carbo Veg complements it; compare Gelsemium and Rhus Tox.",
    // 17 Chamomilla
    "Mind: Whining restlessness. Quiet only while carried about; rude, snappish, cannot be civil; demands a toy and throws it away; cannot bear to be spoken to; pain feels beyond bearing and provokes anger; complaints after a fit of temper.\r\n\r\n"
    "Modalities: Worse, heat; anger; night; wind; open air; coffee. Better, being carried; warm, wet weather; fasting.\r\n\r\n"
    "Dose: 3X to 30C; for teething and colic in infants, with one cheek red and green stools, 6C to 30C. Made from German chamomile (Matricaria chamomilla); those allergic to the daisy family should not take the tincture. Compare Cina and Coffea, and Magnesia Phos in colic; Belladonna complements it.",
    // 18 China
    "Mind: Apathetic, indifferent, disobedient, taciturn, despondent. Lies awake at night full of schemes that come to nothing; ideas crowd in; touchy, easily hurt; sudden fits of weeping.\r\n\r\n"
    "Modalities: Worse, light touch; draught; every other day; loss of fluids; at night; after eating; stooping. Better, bending double; hard pressure; open air; warmth.\r\n\r\n"
    "Dose: 3X to 30C, for weakness after losing fluids by bleeding, diarrhoea, nursing or sweats, and for fevers that return every other day. Made from Peruvian bark (Cinchona officinalis), the source of quinine: no tincture, and 6C and higher in pregnancy and for children. Ferrum complements it; compare Arsenicum, Phosphoric Acid and Carbo Veg.",
    // 19 Cimicifuga
    "Mind: Sensation of a. cloud enveloping her. Heavy gloom, expects disaster; chatters, flitting from one subject to the next; sighs; frightened by imagined rats and mice; fear of dying; trouble after disappointed love or a failed business.\r\n\r\n"
    "Modalities: Worse, morning; cold, except the headache; during the menses, the more profuse the flow the greater the suffering. Better, warmth; eating.\r\n\r\n"
    "Dose: 3X to 30C, for aching stiff neck and back, shock-like pains and womb complaints. Made from black cohosh (Actaea racemosa) root, which acts on the womb: no tincture, and in pregnancy and for children 6C and higher. Compare Caulophyllum, Pulsatilla and Lilium Tig.",
    // 20 Coffea Cruda
    "Mind: Gaiety, easy comprehension, irritability, excited; senses acute. The mind races with plans and will not switch off, so sleep does not come; pain felt far beyond its cause, with weeping and despair; effects of sudden news, even good news, and of too much joy.\r\n\r\n"
    "Modalities: Worse, strong emotion, joy; narcotics; strong odours; noise; open air; cold; night. Better, warmth; lying down; ice water held in the mouth, for toothache.\r\n\r\n"
    "Dose: 3X to 200C. Made from the unroasted coffee bean (Coffea arabica). Aconite complements it; compare Chamomilla, also beside itself with pain, and Nux Vomica in sleeplessness.",
    // 21 Colocynthus
    "Mind: Extremely irritable. Impatient; resents being questioned; easily offended; complaints after anger with indignation or a humiliation; restless with the pain.\r\n\r\n"
    "Modalities: Worse, anger, vexation; eating; drinking; after sleep. Better, doubling up; hard pressure; warmth; lying with the head bent forward.\r\n\r\n"
    "Dose: 6C to 30C, for cramping, cutting colic that bends him double, sciatica as if gripped in a vice, and cramps of single muscles. Made from bitter apple (Citrullus colocynthis), a drastic purgative: never the tincture. Compare Magnesia Phos, which is helped most by heat, Dioscorea, eased by bending backward, and Staphisagria in ailments from indignation.",
    // 22 Conium
    "Mind: Excitement causes mental depression. Poor memory; cannot sustain mental effort; takes no interest in anything; fears being alone, yet avoids company; low and hypochondriacal; suits the old and the celibate.\r\n\r\n"
    "Modalities. Worse, lying down; turning in bed; celibacy; before and during menses; taking cold; exertion. Better, fasting; darkness; letting the limbs hang down; motion; pressure.\r\n\r\n"
    "Dose: 6C to 30C and higher; best in the higher potencies given seldom, above all for hard glands and growths and for the weakness of old age that climbs from the legs upward. Made from poison hemlock (Conium maculatum), a deadly poison: never the tincture or a low decimal. A hard lump in a gland or the breast must be examined by a doctor first. Compare Baryta Carb in the elderly, Phytolacca and Carbo Animalis in hard glands.",
    // 23 Ferrum Met
    "Mind: Irritability. Cannot bear the least noise; argues at any contradiction; excited by the least opposition; moody.\r\n\r\n"
    "Modalities: Worse, while sweating; sitting still; after cold washing and overheating; midnight. Better, walking slowly about; after rising.\r\n\r\n"
    "Dose: Tonic dose: 1X to 3X trituration, for adults. Higher potencies, 6C to 30C, where there is no true want of iron, for weak, anaemic people whose face flushes red at every effort and then turns pale. Made from metallic iron. Iron poisons small children: keep triturations out of their reach. China complements it; compare Pulsatilla.",
    // 24 Gelsemium
    "Mind: Desire to be quiet, to be left alone. Dull, heavy, slow of thought; apathetic; stage fright and dread before an ordeal; trembles at bad news; the child clings to its nurse, afraid of falling.\r\n\r\n"
    "Modalities: Worse, damp weather, fog; before a thunderstorm; emotion, excitement, bad news; thinking of his ailments. Better, bending forward; passing copious urine; open air; continued motion; stimulants.\r\n\r\n"
    "Dose: 3X to 30C, for drowsy, heavy, trembling states, drooping lids, chills up and down the back and no thirst. Older practice favoured the 1X, but yellow jasmine (Gelsemium sempervirens) root is a strong poison: low decimals for adults only, and 6C and higher for children and in pregnancy. Compare Argentum Nitricum in anticipation, Baptisia and Bryonia in slow fevers.",
    // 25 Graphites
    "Mind: Great tendency to start. Timid, hesitant, cannot make up her mind; gloomy, apprehensive; weeps at music; fidgets over work; no wish to work.\r\n\r\n"
    "Modalities: Worse, warmth; at night; during and after menses. Better, darkness; wrapping up.\r\n\r\n"
    "Dose: 6C to 30C, for stout, chilly, constipated people with coarse, cracked skin oozing a sticky, honey-like fluid. Made from graphite (black lead). Compare Petroleum in cracked skin, Sepia, and Calcarea Carb.",
    // 26 Helonias
    "Mind: Profound melancholy. Feels better the moment she is busy, her mind engaged, or the doctor comes; touchy, will not be contradicted; wants to be left alone; women tired out, whether by hard work or by idle luxury.\r\n\r\n"
    "Modalities: Worse, motion; pressure; touch. Better, when occupied; when the mind is engaged.\r\n\r\n"
    "Dose: 1X to 6C, for dragging weight in the low back and pelvis with a sore womb she is always aware of, anaemia and albumin in the urine. Made from false unicorn root (Chamaelirium luteum), toxic in large doses: no tincture, and in pregnancy and for children 6C and higher. Compare Aletris, Sepia and Lilium Tig.",
    // 27 Hepar Sulph
    "Mind: Anguish in the evening and night, with thoughts of suicide. Touchy, flies into a rage at a trifle; quarrelsome, never satisfied; hasty in speech and in drinking; sudden violent impulses; dejected and sad.\r\n\r\n"
    "Modalities: Worse, dry cold wind; cool air; least draught; mercury; touch; lying on the painful side. Better, damp weather; wrapping the head; warmth; after eating.\r\n\r\n"
    " Dose: 1X to 200C, for chilly people with splinter-like pains whose every scratch festers. The high potencies may abort suppuration, the low ones hasten it. Made from Hahnemann's calcium sulphide, burnt from oyster shell and flowers of sulphur. Antidotes mercury; compare Silicea and Mercurius.",
    // 28 Hyocyamus
    "Mind: Very suspicious. Fears poison, will not take food or medicine; jealous; shameless, undresses, talks and sings of love; giggles foolishly; mutters in delirium and plucks at the bedclothes; tries to escape from bed; afraid to be alone; sinks into stupor.\r\n\r\n"
    "Modalities: Worse, night; during menses; after eating; lying down; touch; cold. Better, sitting up; stooping.\r\n\r\n"
    "Dose: 6C to 200C. Made from henbane (Hyoscyamus niger), a poison: never the tincture. Compare Belladonna and Stramonium, the other nightshade deliriums.",
    // 29 Ignatia
    "Mind: Changeable mood; introspective; silently brooding. Keeps her sorrow to herself, sighs often; laughs and weeps within minutes; effects of grief, shock, disappointed love and worry; sensitive, high-strung, quick to perceive and act.\r\n\r\n"
    "Modalities: Worse, morning; open air; after meals; coffee; smoking; liquids; external warmth. Better, while eating; change of position; a sore throat eased by swallowing.\r\n\r\n"
    "Dose: 6C to 200C. Made from the St Ignatius bean (Strychnos ignatii), which holds strychnine: never the tincture. Natrum Mur is its chronic counterpart; compare Pulsatilla and Nux Vomica.",
    // 30 Iodium
    "Mind: Anxiety when quiet. The anxiety is about the present, not the future; restless, has to be doing something; sudden impulses to run and do violence; forgetful; shuns company, even the doctor's; low spirited.\r\n\r\n"
    "Modalities: Worse, when quiet; warm room; right side. Better, walking about; open air.\r\n\r\n"
    "Dose: 3X to 30C, for hot people who eat well yet grow thin, with swollen, hard glands. Made from iodine; it acts on the thyroid, so in pregnancy and for children 6C and higher. Compare Spongia and Bromium.\r\n\r\n"
    "Locally the most powerful, least harmful and easily managed microbicide. The tincture, diluted, to wash wounds and infected surfaces; never full strength on raw skin, and not over large areas, in pregnancy or on infants, where the iodine taken up can upset the thyroid.",
    // 31 Ipecac
    "Mind: Irritable; holds everything in contempt. Impatient, wants something, yet nothing is right; full of desires for he knows not what.\r\n\r\n"
    "Modalities: Worse, periodically; veal; moist warm wind; lying down; motion. Better, open air; rest; closing the eyes.\r\n\r\n"
    "Dose: 3X to 30C, for constant nausea not eased by vomiting, with a clean tongue, bright red bleeding, and a chest full of rattling mucus. Made from ipecacuanha root (Carapichea ipecacuanha), an emetic: for children and in pregnancy 6C and higher. Compare Antimonium Tart, Arsenicum and Tabacum.",
    // 32 Kali Carb
    "Mind: Despondent. Rigid, dutiful and touchy; full of fear and strange fancies; anxiety felt in the stomach; wants company, yet is never content with it; moods alternate; oversensitive to pain, noise and touch.\r\n\r\n"
    "Modalities: Worse, after coition; cold weather; soup and coffee; about three in the morning; lying on the left or painful side. Better, warm weather, even if moist; daytime; moving about.\r\n\r\n"
    "Dose: 30C and higher potencies, for stitching pains and bags above the upper eyelids. Do not give low potencies or repeat often in old gout, and use it with care in advanced kidney or chest disease. Made from potassium carbonate. Carbo Veg complements it; compare Bryonia, Lycopodium and Sepia.",
    // 33 Kreosotum
    "Mental: Music causes weeping and palpitation. Dull, forgets what he was about to do; peevish, asks for something and rejects it; the child must be petted all the time; thoughts vanish.\r\n\r\n"
    "Modalities: Worse, open air; cold; rest; lying; after menses. Better, warmth; motion; warm food.\r\n\r\n"
    "Dose: 3X to 30C, for painful teething with spongy gums and early decay, burning discharges that redden the skin, and small wounds that bleed freely. Made from beechwood creosote, corrosive: for infants and in pregnancy only 6C and higher. Compare Carbolic Acid and Nitric Acid, and Chamomilla in teething.",
    // 34 Lachesis
    "Mind: Great loquacity. Low on waking; jealous, suspicious; thinks she is under some higher control; the mind is sharpest at night; leaps from topic to topic; religious brooding; does not want to mix with the world.\r\n\r\n"
    "Modalities: Worse, after sleep; left side, or from left to right; spring; warm bath; pressure or tightness at throat or waist; hot drinks; closing the eyes; the change of life. Better, onset of discharges; warm applications.\r\n\r\n"
    "Dose: 8X to 200C; for children and in pregnancy 6C and higher. Acts best when not repeated too often. Made from the venom of the bushmaster snake (Lachesis muta): never the crude venom or a low trituration. Lycopodium complements it; compare Crotalus and Naja.",
    // 35 Lycopodium
    "Mind: Melancholy; afraid to be alone. Little things annoy; dreads new undertakings, yet does well once started; bossy at home, timid with strangers; lacks self-confidence; writes or speaks the wrong word; anticipatory anxiety.\r\n\r\n"
    "Modalities: Worse, right side, or going from right to left; four to eight in the evening; warm room; bed. Better, motion; after midnight; warm food and drink; uncovering.\r\n\r\n"
    "Dose: Both low and highest potencies act, from 3X to 200C and higher. In chronic cases, begin high and do not repeat too soon. For flatulence, and fullness after a few mouthfuls. Made from the spores of club moss (Lycopodium clavatum). Follows Calcarea Carb; Lachesis is its left-sided counterpart; compare Nux Vomica.",
    // 36 Magnesia Phos
    "Mind: Laments all the time about the pain. Dull, cannot think clearly; drowsy; tired, thin, nervous people.\r\n\r\n"
    "Modalities: Worse, right side; cold; touch; night. Better, warmth; bending double; pressure; friction.\r\n\r\n"
    "Dose: 1X to 12X; sometimes the highest potencies are better. Acts quickest given in hot water. For cramping, shooting pains that come and go like lightning, colic eased by heat and bending double, writer's cramp, facial neuralgia. Made from magnesium phosphate. Compare Colocynth, Dioscorea and Cuprum.",
    // 37 Mercurius
    "Mind: Slow in answering questions. Forgets; no will of his own; tired of life; distrustful; thinks he is losing his reason; hurried inside, talks fast; restless at night.\r\n\r\n"
    "Modalities: Worse, night; damp weather; lying on the right side; sweating; warm room and warm bed. Better, moderate temperature; rest.\r\n\r\n"
    "Dose. 6C to 30C, for heavy, oily sweat that gives no relief, foul breath and a moist, flabby tongue printed by the teeth. Made from mercury, which harms the unborn child and the young: the old 2X and 3X triturations are never given in pregnancy or to children. Hepar Sulph antidotes it; compare Nitric Acid; does not follow or precede Silicea well.",
    // 38 Natrum Mur
    "Mind: Psychic causes of disease; ill effects of grief, fright, etc. Reserved; consolation makes things worse; flares up over trifles; wants to be alone to cry; laughs at serious things; dwells on old hurts.\r\n\r\n"
    "Modalities: Worse, sympathy; music; sun and heat; about ten in the morning; seashore; mental exertion; talking. Better, open air; cold bathing; missing meals; lying on the right side; firm pressure on the back.\r\n\r\n"
    "Dose: 12X to 30C and higher; the highest often act best. For thin people, thinnest about the neck, who crave salt. Made from common salt (sodium chloride). Ignatia is its acute counterpart; Apis and Sepia complement it.",
    // 39 Nitric Acid
    "Mind: Irritable, hateful, vindictive, headstrong. Holds a grudge for years, no apology softens him; hopeless despair; anxious about his health, fears death; jarring, noise and touch are intolerable.\r\n\r\n"
    "Modalities: Worse, evening and night; cold climate, and hot weather too. Better, riding in a carriage.\r\n\r\n"
    "Dose: 6C, for splinter-like pains in ulcers, fissures and warts where skin meets mucous membrane. Made from nitric acid, corrosive: never low. Compare Mercurius, Thuja in warts and Hepar Sulph in splinter pains; does not go well with Lachesis.",
    // 40 Nux Moschata
    "Mind: Changeable; laughing and crying. Dreamy, absent, as if half asleep; forgets what he meant to say; feels she has two heads; time passes too slowly; bewildered in familiar places.\r\n\r\n"
    "Modalities: Worse, cold moist wind; cold food and washing; lying on the painful side; motion; jar. Better, warmth; dry weather.\r\n\r\n"
    "Dose: 1X to 6C, for overpowering sleepiness and a dry mouth without thirst. Made from nutmeg (Myristica fragrans), a poison in large amounts: in pregnancy and for children 6C and higher. Compare Cannabis Indica, Ignatia and Nux Vomica.",
    // 41 Nux Vomica
    "Mind: Very irritable; sensitive to all impressions. Driven, impatient, fault-finding; noise, smells, light and music are too much; does not want to be touched; blames others; time passes too slowly; wakes at three in the morning and lies thinking of business.\r\n\r\n"
    "Modalities: Worse, morning; mental strain; after eating; touch; spices, stimulants, narcotics; dry cold. Better, a short undisturbed nap; evening; rest; damp weather; strong pressure.\r\n\r\n"
    "Dose: 1X to 30C and higher; often given in the evening. For chilly people ill from desk work, rich food, coffee, alcohol and drugs. Made from the poison nut (Strychnos nux-vomica), which holds strychnine: low decimals for adults only, and 6C and higher for children and in pregnancy. Sulphur and Sepia complement it; compare Ignatia; does not go well with Zincum.",
    // 42 Petroleum
    "Mind: Marked aggravation from mental emotions. Loses his way in streets he knows well; feels there is someone else in the bed beside him, or that he is two people; sure death is near and his affairs must be put in order; touchy, easily offended, vexed at everything.\r\n\r\n"
    "Modalities: Worse, damp; before and during thunderstorms; riding in cars; passive motion; winter; eating. Better, warm air; lying with the head high; dry weather.\r\n\r\n"
    "Dose: 3X to 30C and higher; 6C and higher for children and in pregnancy. For travel sickness, deep cracks in the skin of hands and fingertips, and hunger straight after stool. Made from crude rock oil. Compare Graphites, and Cocculus and Tabacum in travel sickness.",
    // 43 Phosphoric Acid
    "Mind: Listless. Indifferent; lost interest in things once dear; memory poor; cannot gather his thoughts or find the right word; takes things in slowly; worn out by grief, disappointed love, homesickness or shock.\r\n\r\n"
    "Modalities: Worse, exertion; being talked to; loss of fluids; sexual excess. Better, keeping warm.\r\n\r\n"
    "Dose: 1X. Its diarrhoea is painless, white and watery, and characteristically does not weaken in proportion to the loss, which sets it apart from China, Arsenicum and Veratrum Album; tall youths growing fast and studying too hard; early grey hair. Made from phosphoric acid. Compare Picric Acid in brain fag, and China.",
    // 44 Phosphorus
    "Mind: Great lowness of spirits. Easily vexed; imagines shapes lurking in the corners; afraid of the dark, of thunder, of dying when alone; wants company and sympathy; starts easily; oversensitive to light, sound, odours and touch; clairvoyant states; brain feels tired.\r\n\r\n"
    "Modalities: Worse, touch; exertion; twilight; warm food or drink; change of weather; evening; lying on the left or painful side; thunderstorms; climbing stairs. Better, dark; lying on the right side; cold food; open air; cold washing; sleep.\r\n\r\n"
    "Dose: 3X to 30C, for those who bleed easily and crave cold drinks that come up once warm in the stomach. Do not give it too low or in too continuous doses; white phosphorus is a violent poison, so nothing below 6C is given in pregnancy or to children. Avoid frequent repetition of high potencies in tuberculous patients. Does not follow or precede Causticum well; Arsenicum and Lycopodium complement it.",
    // 45 Pulsatilla
    "Mind: Weeps easily. Gentle, yielding, undecided; afraid of the dark and of being alone in the evening; wants sympathy and feels better for it; children love to be fussed over; moods change like an April day.\r\n\r\n"
    "Modalities: Worse, heat; rich, fatty food; evening; warm room; lying on the left side. Better, open air; gentle motion; cold applications; cold food.\r\n\r\n"
    "Dose: 3X to 30C, for thirstless, changeable people with thick, bland, yellow-green discharges. Made from the fresh pasque flower (Pulsatilla nigricans), an irritant: in pregnancy and for infants 6C and higher. Silicea is its chronic counterpart; Kali Sulph complements it; compare Sepia.",
    // 46 Rhus Tox
    "Mind: Listless, sad. Weeps without knowing why; thinks of suicide; restless, must keep changing position; fears poison; anxious at night, cannot stay in bed.\r\n\r\n"
    "Modalities: Worse, cold, wet, rainy weather; night; rest; first motion; lying on the back or right side. Better, warm dry weather; continued motion; change of position; rubbing; hot baths; stretching the limbs.\r\n\r\n"
    "Dose. 6C to 30C, for stiffness on first moving, eased by going on, after a soaking or lifting too much, and for an itching, blistery rash. For the rash of poison ivy the 200C and higher, which the classical authors held antidotal; never a low dilution, which is real contact with the plant's allergen. Made from poison ivy (Toxicodendron radicans). Does not go well with Apis; Bryonia is its opposite in motion and its complement; compare Arnica and Ruta.",
    // 47 Sabina
    "Mind: Music is intolerable, produces nervousness. Irritable, glum, hypochondriacal.\r\n\r\n"
    "Modalities: Worse, least motion; heat; warm air. Better, cool, fresh air.\r\n\r\n"
    "Dose: 6C to 30C by mouth, never lower, for bright red uterine bleeding with dark clots, worse from the least motion, pain from the sacrum through to the pubis, and gouty joints. Savin (Juniperus sabina) is a toxic abortifacient: no tincture or low decimal is taken by mouth, least of all in pregnancy. Old texts used the tincture only outwardly on warts and figwarts. Bleeding in pregnancy, which may mean a threatened miscarriage, needs a midwife or doctor first. Compare Secale, Millefolium, Trillium, and Thuja in warts.",
    // 48 Sepia
    "Mind: Indifferent to those loved best. Worn out, wants no work and no family about her, yet fears being alone; snaps, then weeps while telling her symptoms; sad, tearful.\r\n\r\n"
    "Modalities. Worse, forenoon and evening; laundry work; dampness; left side; cold air; before a storm. Better, vigorous exercise, even dancing; pressure; warmth of the bed; drawing the limbs up; after sleep.\r\n\r\n"
    "Dose: 12C to 200C; give it time to act and do not repeat too often. For chilly women with dragging down in the pelvis, who sit with legs crossed, and a yellow-brown saddle across the nose. Made from the ink of the cuttlefish (Sepia officinalis). Natrum Mur complements it; compare Lilium Tig and Murex; does not go well with Lachesis.",
    // 49 Silicea
    "Mind: Yielding, faint-hearted, anxious. Nervous, sensitive to every impression; brain fag; obstinate children; fixed ideas, thinks only of pins, fears and counts them; lacks grit, dreads failure, yet does well when pushed.\r\n\r\n"
    "Modalities: Worse, new moon; morning; washing; uncovering; lying on the left side; cold. Better, warmth; wrapping up the head; summer; humid weather.\r\n\r\n"
    "Dose: 6C to 30C; the 200C and higher act deeply in chronic cases. For chilly people with sweaty, offensive feet; ripens abscesses and pushes out splinters. Made from pure silica (flint). It is the chronic counterpart of Pulsatilla; compare Hepar Sulph and Calcarea Carb; does not follow or precede Mercurius well.",
    // 50 Sulphur
    "Mind: Very forgetful. Thinking is an effort; ragged and proud of it, takes old rubbish for treasures and fancies himself rich; busy all day, finishes little; childish peevishness in adults; selfish, careless of others; full of theories, too lazy to act on them; religious melancholy; averse to business; irritable.\r\n\r\n"
    "Modalities: Worse, rest; standing; warmth of the bed; washing and bathing; eleven in the forenoon; night; alcohol; change of weather. Better, dry warm weather; lying on the right side; drawing up the limbs; open air; motion.\r\n\r\n"
    "Dose: Acts in every potency, from 3X to 200C and beyond; high ones given seldom often do most. When a well chosen remedy fails to act, a dose of Sulphur may open the case. Give it with care in old tuberculous patients. For lean, untidy people with hot feet put out of bed, a sinking feeling at eleven in the forenoon, red orifices, itching worse from the warmth of the bed, and early-morning diarrhoea. Made from flowers of sulphur. Aloe and Psorinum complement it; it begins the order Sulphur, Calcarea Carb, Lycopodium.",
    // 51 Tabacum
    "Mind: Sensation of excessive wretchedness. Gloomy, very despondent, forgetful, restless, discontented.\r\n\r\n"
    "Modalities: Worse, opening the eyes; evening; extremes of heat and cold. Better, uncovering; open, fresh air; vomiting.\r\n\r\n"
    "Dose: 3X to 30C and higher, for seasickness and deathly nausea with pallor, icy coldness and cold sweat, and a weak, irregular pulse. Made from tobacco (Nicotiana tabacum), whose nicotine poisons children: for them and in pregnancy 6C and higher. Compare Cocculus, Petroleum and Ipecac; pain down the left arm needs a doctor at once.",
    // 52 Veratrum Album
    "Mind: Melancholy, with stupor and mania. Sits silent and notices nothing, then breaks into frenzy, shrieking and cursing; tears and cuts things; wanders off without aim; preaches and prays; haughty.\r\n\r\n"
    "Modalities: Worse, night; wet, cold weather; drinking; least motion. Better, walking; warmth.\r\n\r\n"
    "Dose: 1X to 30C, for collapse with cold sweat on the forehead and violent vomiting and purging at once; such collapse needs fluids and a doctor first. Made from white hellebore (Veratrum album) root, a violent poison: low decimals for adults only, and 6C and higher for children and in pregnancy. Compare Arsenicum, Camphora and Cuprum.",
    // 53 Zincum Met
    "Mind: Weak memory. Noise is unbearable; does not want to work or talk; the child repeats what is said to it; fears being arrested for a crime he has not done; low, lethargic and sluggish.\r\n\r\n"
    "Modalities: Worse, at the menses; touch; between five and seven in the evening; after dinner; wine. Better, eating; discharges and appearance of eruptions.\r\n\r\n"
    "Dose: 2X to 6X trituration; 6C to 30C dilution. For brain troubles when an eruption fails to come out, and restless feet, never still even in sleep. Made from metallic zinc. Compare Helleborus and Cuprum; does not go well with Nux Vomica or Chamomilla.",
};
// clang-format on

} // namespace quendral
