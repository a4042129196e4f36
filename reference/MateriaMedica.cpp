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
    "Mind: Great fear, anxiety and worry accompany every ailment, however trivial. Complaints come on suddenly and violently, after a fright or a chill in dry cold wind; tosses about in bed; certain he will die, and may name the hour; afraid of crowds and of crossing the road; pains are unbearable and drive him wild.\r\n\r\n"
    "Modalities: Worse, evening, towards midnight; warm room; lying on the affected side; dry cold wind; fright; tobacco smoke; music. Better, open air; rest; when sweat breaks out.\r\n\r\n"
    "Sixth potency for sensory affections; first to third for congestion and the onset of fever, repeated often until sweat appears. Acts quickly and briefly: follow with a deeper remedy.",
    // 1 Aletris Far
    "Mind: Power and energy weakened.\r\n\r\n"
    "Dose: Tincture to third potency, for tired, anaemic women whose minds are as slack as their muscles.",
    // 2 Alumina
    "Mind: Low spirited; fears loss of reason. Feels as though someone else were speaking or seeing for him; unsure who he is; hurried inside, yet slow in all he does, and the hours drag; alarmed by impulses at the sight of a knife or blood; dry skin; sluggish bowel, even a soft stool is hard to pass; brighter as the day goes on.\r\n\r\n"
    "Modalities: Worse, on waking; afternoon; warm room; potatoes; periodically. Better, open air; cold washing; evening; alternate days; damp weather.\r\n\r\n"
    "Dose: Sixth to thirtieth potency and higher. Slow to act: wait for it before changing the remedy.",
    // 3 Apis Mel
    "Mind: Apathy, indifference, and unconsciousness. Jealous, busy, fidgety, hard to please; clumsy, lets things fall; in brain affections the child sleeps heavily and wakes screaming; stinging, burning pains; puffy, rosy swellings, above all around the eyes; no thirst.\r\n\r\n"
    "Modalities: Worse, heat of any kind; shut, heated rooms; touch and pressure; late afternoon; after sleep; right side. Better, open air; uncovering; cold water.\r\n\r\n"
    "Dose: Tincture to thirtieth potency. In dropsy the low dilutions; may act slowly, so be patient. Do not give just before or after Rhus Tox.",
    // 4 Argentum Nitricum
    "Mind: Thinks his understanding will and must fail. Always hurrying, yet time drags; an approaching event brings on diarrhoea; impulsive; afraid of heights, of tall buildings, of crowds and of being late; odd, irrational notions, and fears that sound absurd to others; longs for sweets, which upset him.\r\n\r\n"
    "Modalities: Worse, warmth in any form; night; sweets; cold food; after meals; emotion and anticipation; left side. Better, cool fresh air; belching; cold; firm pressure.\r\n\r\n"
    "Dose: Third to thirtieth potency; the higher ones suit the nervous and anticipatory states best.",
    // 5 Arnica Montana
    "Mind: Fears touch, or the approach of anyone. Says he is quite well and sends the doctor away; wants to be left alone; after a fall or a blow lies dazed, answers, then drifts off again; night terrors after an accident; the bed feels too hard; sore and bruised all over.\r\n\r\n"
    "Modalities: Worse, least touch; motion; jar; rest after exertion; damp cold; wine. Better, lying down, or with the head low; stretching out.\r\n\r\n"
    "Dose: Third to thirtieth potency. Outwardly the diluted tincture on unbroken skin only; never on open wounds or cuts.",
    // 6 Arsenicum Album
    "Mind: Great anguish and restlessness. Moves from bed to chair and back; afraid of death and of being alone; sure medicine is useless; fussy, everything must be in its place; suspicious, mean; weakness out of all proportion to the illness; burning pains eased by heat; sips often, a little at a time.\r\n\r\n"
    "Modalities: Worse, after midnight, one to three o'clock; cold air, cold drinks and cold food; wet weather; seashore; right side; exertion. Better, warmth; hot drinks; head raised; company.\r\n\r\n"
    "Dose: Third to thirtieth potency; the highest often act best. Low triturations in stomach and bowel complaints. Avoid frequent repetition.",
    // 7 Aurum Met
    "Mind: Feeling of self condemnation and utter worthlessness. Deep gloom; weary of living; broods on suicide and talks of it; flares up at the least contradiction; serious, driven, feels he has failed in his duty; oversensitive to noise and pain; rush of blood to the head, with high blood pressure.\r\n\r\n"
    "Modalities: Worse, cold weather and getting cold; night, from sunset to sunrise; mental exertion; emotion. Better, open air; warm summer; music; cool bathing.\r\n\r\n"
    "Dose: Third to thirtieth trituration; higher in deep melancholy, and seldom repeated.",
    // 8 Belladonna
    "Mind: Patient lives in a world of his own, engrossed by spec and visions and oblivious to surrounding realities. Sees monsters and frightful faces; wild delirium, wants to hide, bite, strike or run away; all senses painfully keen; sudden, violent onset; hot red face, throbbing head, cold hands and feet; wide pupils; dry burning heat.\r\n\r\n"
    "Modalities: Worse, touch; jar; noise; light; draught; uncovering the head; afternoon; lying down. Better, sitting half upright; warm room; rest.\r\n\r\n"
    "Dose: First to thirtieth potency and higher. Repeat often in acute conditions.",
    // 9 Borax
    "Mind: Extreme anxiety, especially from motions which have a downward direction, rocking, being carried downstairs, laid down. Starts at any sudden noise, a sneeze, a cough, the click of a latch; the infant screams when put down and clings to its mother; frets before stool; hot mouth with white patches of thrush; cannot keep his mind on his work.\r\n\r\n"
    "Modalities: Worse, downward motion; sudden noise; warm weather; after menses; smoking. Better, firm pressure; evening; cold weather.\r\n\r\n"
    " Dose: First to third trituration. A weak solution as a mouth wash in thrush and aphthae.",
    // 10 Bryonia
    "Mind: Exceedingly irritable; everything puts him out of humor. Wants to lie still and be left in peace; talks of his business in delirium; wants to go home though he is at home; worries about money; dry lips and mouth; drinks large amounts at long intervals; stitching pains.\r\n\r\n"
    "Modalities: Worse, least motion; morning; warmth; exertion; eating; touch; sitting up, which makes him faint. Better, lying on the painful side; firm pressure; rest; cold drinks; cool air.\r\n\r\n"
    "Dose: First to twelfth potency; higher in chronic conditions.",
    // 11 Calcarea Carb
    "Mind: Apprehensive; worse towards evening; fears loss of reason, misfortune, contagious diseases. Afraid others will notice her confusion; forgetful, slow, soon tired; obstinate, sluggish children; sees faces when the eyes close; fair, plump, flabby, sweats about the head; chilly; longs for eggs and chalk.\r\n\r\n"
    "Modalities: Worse, exertion of mind or body; climbing; cold in every form; water and washing; damp weather; full moon; standing. Better, dry weather; lying on the painful side; when constipated.\r\n\r\n"
    "Dose: Sixth trituration, thirtieth and higher potencies; repeat seldom in the elderly.",
    // 12 Cannabis Indica
    "Mind: Excessive loquacity; exuberance of spirits. Everything seems stretched out: a minute feels like an hour, the far side of the street miles off; bursts into laughter at nothing; loses the thread of a sentence halfway through; dreamy, floating, feels he is leaving his body; fears going mad; sudden swings of mood.\r\n\r\n"
    "Modalities: Worse, morning; coffee, alcohol and tobacco; lying on the right side. Better, fresh air; cold water; rest.\r\n\r\n"
    "Dose: Tincture and low potencies; the thirtieth as well.",
    // 13 Cantharis
    "Mind: Furious delirium. Restless anxiety that turns to rage; screams and snaps; the fit returns on touching the throat or seeing water or something shiny; raw, scalding pains, above all in bladder and urethra; urges every few minutes and passes only drops, cutting before, during and after; sexual excitement; burns and scalds with blistering.\r\n\r\n"
    "Modalities: Worse, touch; approach; urinating; cold water or coffee. Better, rubbing; warmth.\r\n\r\n"
    "Dose: Sixth to thirtieth potency. For burns, the diluted tincture on lint, kept moist.",
    // 14 Carbo Veg
    "Mind: Aversion to darkness. Fear of ghosts. Sudden loss of memory.\r\n\r\n"
    "Modalities: Worse, evening; night and open air; cold; from fat food, butter, coffee, milk, warm damp weather; wine. Better, from eructation, from fanning, cold.\r\n\r\n"
    "Dose: First to third trituration in stomach disorders. Thirtieth potency and higher in chronic conditions, and in collapse.",
    // 15 Caulophyllum
    "This is a woman's remedy. Its field is the womb and the small joints. Want of tone in the uterus; false labour pains shooting in all directions; labour slow and weak, the pains short and irregular, with trembling and exhaustion; threatened miscarriage; spasmodic, wandering pains; stiff, aching finger and toe joints; nervous, fretful and excitable in pregnancy; thin discharges that weaken her.\r\n\r\n"
    "Dose: Tincture to third potency. Given low during the last weeks of pregnancy to prepare for labour.",
    // 16 Causticum
    "Mind: Child does not want to go to bed alone. Feels for others, cries at their suffering; sad, hopeless; complaints from long grief or nights of nursing; thinking of the complaint makes it worse; expects something dreadful to happen; slowly creeping palsy of single parts, bladder, vocal cords, face.\r\n\r\n"
    "Modalities: Worse, dry cold wind; clear fine weather; cold air; riding in a carriage; evening. Better, damp, wet weather; warmth; heat of the bed; cold drinks.\r\n\r\n"
    "Dose: Third to thirtieth potency. Does not follow or precede Phosphorus well.",
    // 17 Chamomilla
    "Mind: Whining restlessness. Quiet only while carried about; rude, snappish, cannot be civil; demands a toy and throws it away; pain feels beyond bearing and provokes anger; complaints after a fit of temper; one cheek hot and red, the other cool and pale; teething with green, slimy stools; oversensitive to coffee and to narcotics.\r\n\r\n"
    "Modalities: Worse, heat; anger; night; wind; open air; coffee. Better, being carried; warm, wet weather; fasting.\r\n\r\n"
    "Dose: Third to thirtieth potency; the lower ones for teething children.",
    // 18 China
    "Mind: Apathetic, indifferent, disobedient, taciturn, despondent. Lies awake at night full of schemes that come to nothing; weak, low and touchy after losing fluids, by bleeding, diarrhoea, long nursing or heavy sweats; light touch hurts, firm pressure helps; fevers and pains that come back every other day; whole belly bloated, belching does not help; ringing in the ears.\r\n\r\n"
    "Modalities: Worse, light touch; draught; every other day; loss of fluids; at night; after eating; stooping. Better, bending double; hard pressure; open air; warmth.\r\n\r\n"
    "Dose: Tincture to thirtieth potency.",
    // 19 Cimicifuga
    "Mind: Sensation of a. cloud enveloping her. Heavy gloom, expects disaster; chatters, flitting from one subject to the next; sighs; frightened by imagined rats and mice; fear of dying; trouble after disappointed love or a failed business; aching, stiff neck and back; shock-like pains; womb complaints, the heavier the flow the worse she feels.\r\n\r\n"
    "Modalities: Worse, morning; cold, except the headache; during the menses. Better, warmth; eating.\r\n\r\n"
    "Dose: First to thirtieth potency.",
    // 20 Coffea Cruda
    "Mind: Gaiety, easy comprehension, irritability, excited; senses acute. The mind races with plans and will not switch off, so sleep does not come; pain felt far beyond its cause, with weeping and despair; effects of sudden news, even good news, and of too much joy; toothache eased only by ice-cold water held in the mouth.\r\n\r\n"
    "Modalities: Worse, strong emotion, joy; narcotics; strong odours; noise; open air; cold; night. Better, warmth; lying down; ice water in the mouth.\r\n\r\n"
    "Dose: Third to two hundredth potency.",
    // 21 Colocynthus
    "Mind: Extremely irritable. Resents being questioned; complaints after anger with indignation or a humiliation; violent cramping, cutting colic that bends him double and makes him press a fist into the belly; restless with the pain; sciatica, as if the hip were gripped in a vice; cramps of single muscles.\r\n\r\n"
    "Modalities: Worse, anger, vexation; eating; drinking; after sleep. Better, doubling up; hard pressure; warmth; lying with the head bent forward.\r\n\r\n"
    "Dose: Sixth to thirtieth potency.",
    // 22 Conium
    "Mind: Excitement causes mental depression. Poor memory; cannot sustain mental effort; takes no interest in anything; fears being alone, yet avoids company; giddy on turning the head in bed; glands stony hard after a blow; weakness that climbs from the legs upward; suits the old and the celibate.\r\n\r\n"
    "Modalities. Worse, lying down; turning in bed; celibacy; before menses; exertion. Better, fasting; darkness; letting the limbs hang down; pressure.\r\n\r\n"
    "Dose: Sixth to thirtieth potency. The lower ones for hardened glands.",
    // 23 Ferrum Met
    "Mind: Irritability. Cannot bear the least noise; argues at any contradiction; moody; weak and easily tired, yet looks well, since the face flushes red with every emotion or effort and then turns pale again; pale lips; anaemia; brings food up as soon as it is eaten; eggs disagree.\r\n\r\n"
    "Modalities: Worse, while sweating; sitting still; after cold washing and overheating; midnight. Better, walking slowly about; after rising.\r\n\r\n"
    "Dose: Tonic dose: first to third trituration. Higher potencies where there is no true want of iron.",
    // 24 Gelsemium
    "Mind: Desire to be quiet, to be left alone. Dull, heavy, slow of thought; stage fright and dread before an ordeal, with diarrhoea; trembles at bad news; drowsy, eyelids droop; no thirst; chills run up and down the back; headache starting at the nape.\r\n\r\n"
    "Modalities: Worse, damp weather, fog; before a thunderstorm; emotion, excitement, bad news; thinking of his ailments. Better, bending forward; passing copious urine; open air; stimulants.\r\n\r\n"
    "Dose: First to thirtieth potency; the first decimal is most often given.",
    // 25 Graphites
    "Mind: Great tendency to start. Timid, hesitant, cannot make up her mind; gloomy, apprehensive; weeps at music; fidgets over work; stout, chilly and constipated; coarse, cracked skin behind the ears and in the folds, oozing a sticky, honey-coloured fluid; thick, crumbling nails; late, scanty, pale menses.\r\n\r\n"
    "Modalities: Worse, warmth; at night; during and after menses. Better, darkness; wrapping up.\r\n\r\n"
    "Dose: Sixth trituration, thirtieth and higher potencies.",
    // 26 Helonias
    "Mind: Profound melancholy. Feels better the moment she is busy or has company, so the doctor's visit brightens her; touchy, will not be contradicted; women tired out, whether by hard work or by idle luxury; always aware of the womb; dragging ache and weight across the low back and pelvis; anaemia; albumin in the urine.\r\n\r\n"
    "Modalities: Worse, motion; pressure; stooping. Better, when occupied; holding the abdomen.\r\n\r\n"
    "Dose: Tincture to sixth potency.",
    // 27 Hepar Sulph
    "Mind: Anguish in the evening and night, with thoughts of suicide. Touchy, flies into a rage at a trifle; quarrelsome, never satisfied; hasty in speech and in drinking; sudden violent impulses; chilly, wraps up to the ears; splinter-like pains; every scratch festers.\r\n\r\n"
    "Modalities: Worse, dry cold wind; cool air; least draught; mercury; touch; lying on the painful side. Better, damp weather; wrapping the head; warmth; after eating.\r\n\r\n"
    " Dose: First to two hundredth potency. High potencies may abort suppuration, low ones hasten it.",
    // 28 Hyocyamus
    "Mind: Very suspicious. Fears poison, will not take food or medicine; jealous; shameless, undresses, talks and sings of love; giggles foolishly; mutters in delirium and plucks at the bedclothes; tries to escape from bed; twitching of single muscles; afraid to be alone and of water; sinks into stupor with the jaw dropped.\r\n\r\n"
    "Modalities: Worse, night; during menses; after eating; lying down; touch; cold. Better, sitting up; stooping.\r\n\r\n"
    "Dose: Sixth to two hundredth potency.",
    // 29 Ignatia
    "Mind: Changeable mood; introspective; silently brooding. Keeps her sorrow to herself, sighs often; laughs and weeps within minutes; effects of grief, shock, disappointed love and worry; symptoms contradict: a sore throat eased by swallowing, hunger not eased by eating; lump in the throat; sensitive, high-strung, quick to perceive and act.\r\n\r\n"
    "Modalities: Worse, morning; open air; after meals; coffee; smoking; liquids; external warmth. Better, while eating; change of position.\r\n\r\n"
    "Dose: Sixth to two hundredth potency.",
    // 30 Iodium
    "Mind: Anxiety when quiet. Restless, has to be doing something; expects the worst from every small event; sudden impulses; shuns company, even the doctor's; eats well and often yet grows thin; runs hot, better in cool air; glands swollen and hard; dark skin and hair.\r\n\r\n"
    "Modalities: Worse, when quiet; warm room; right side. Better, walking about; open air.\r\n\r\n"
    "Dose: Second to thirtieth potency.\r\n\r\n"
    "Locally the most powerful, least harmful and easily managed microbicide. The tincture, diluted, to wash wounds and infected surfaces; never full strength on raw skin.",
    // 31 Ipecac
    "Mind: Irritable; holds everything in contempt. Impatient, wants something, yet nothing is right; nausea that nothing eases, not even vomiting, and a clean tongue; bright red bleeding from any outlet; chest rattles with mucus that will not come up; children cough until they stiffen and go blue.\r\n\r\n"
    "Modalities: Worse, periodically; veal; moist warm wind; lying down; motion. Better, open air; rest; closing the eyes.\r\n\r\n"
    "Dose: Third to thirtieth potency.",
    // 32 Kali Carb
    "Mind: Despondent. Rigid, dutiful and touchy; fear and strange fancies; anxiety felt in the stomach; wants company, yet is never content with it; oversensitive to pain, noise and touch; stitching pains; bags above the upper eyelids; worse about three in the morning.\r\n\r\n"
    "Modalities: Worse, after coition; cold weather; soup and coffee; about three in the morning; lying on the left or painful side. Better, warm weather, even if moist; daytime; moving about.\r\n\r\n"
    "Dose: Thirtieth and higher potencies. Use with care in old gout and in advanced kidney or chest disease.",
    // 33 Kreosotum
    "Mental: Music causes weeping and palpitation. Dull, forgets what he was about to do; peevish, asks for something and rejects it; the child must be petted all the time; painful teething, spongy bleeding gums, teeth decay as soon as they come through; burning, foul-smelling discharges that redden the skin; small wounds bleed freely.\r\n\r\n"
    "Modalities: Worse, open air; cold; rest; lying; after menses. Better, warmth; motion; warm food.\r\n\r\n"
    "Dose: Third to thirtieth potency.",
    // 34 Lachesis
    "Mind: Great loquacity. Low on waking; jealous, suspicious; thinks she is under some higher control; the mind is sharpest at night; leaps from topic to topic; cannot bear anything tight at the throat or waist; purplish, mottled skin; complaints move from left to right; worse at the change of life.\r\n\r\n"
    "Modalities: Worse, after sleep; left side; spring; warm bath; pressure or tightness; hot drinks; closing the eyes. Better, onset of discharges; warm applications.\r\n\r\n"
    "Dose: Eighth to two hundredth potency. Acts best when not repeated too often.",
    // 35 Lycopodium
    "Mind: Melancholy; afraid to be alone. Little things annoy; dreads new undertakings, yet does well once started; bossy at home, timid with strangers; writes or speaks the wrong word; anticipatory anxiety; full after a few mouthfuls; flatulence; craves sweets and warm drinks.\r\n\r\n"
    "Modalities: Worse, right side, or going from right to left; four to eight in the evening; warm room; bed. Better, motion; after midnight; warm food and drink; uncovering.\r\n\r\n"
    "Dose: Both low and highest potencies act. In chronic cases, begin high and do not repeat too soon.",
    // 36 Magnesia Phos
    "Mind: Laments all the time about the pain. Dull, cannot think clearly; drowsy; tired, thin, nervous people; cramping, shooting, darting pains that come and go like lightning; colic forcing him to bend double, eased by a hot bottle and rubbing; writer's cramp; facial neuralgia; spasms in teething.\r\n\r\n"
    "Modalities: Worse, right side; cold; touch; night. Better, warmth; bending double; pressure; friction.\r\n\r\n"
    "Dose: First to twelfth potency; sometimes the highest are better. Acts quickest given in hot water.",
    // 37 Mercurius
    "Mind: Slow in answering questions. Forgets; no will of his own; tired of life; distrustful; hurried inside, talks fast; restless at night; heavy, oily sweat that gives no relief; foul breath, moist flabby tongue bearing the print of the teeth; thirsty though the mouth is wet; trembling hands; as sensitive to heat as to cold.\r\n\r\n"
    "Modalities: Worse, night; damp weather; lying on the right side; sweating; warm room and warm bed. Better, moderate temperature; rest.\r\n\r\n"
    "Dose. Second to thirtieth potency.",
    // 38 Natrum Mur
    "Mind: Psychic causes of disease; ill effects of grief, fright, etc. Reserved; consolation makes things worse; flares up over trifles; wants to be alone to cry; laughs at serious things; dwells on old hurts; thin, especially about the neck; craves salt.\r\n\r\n"
    "Modalities: Worse, sympathy; music; sun and heat; about ten in the morning; seashore; mental exertion; talking. Better, open air; cold bathing; missing meals; lying on the right side; firm pressure on the back.\r\n\r\n"
    "Dose: Twelfth to thirtieth potency and higher.",
    // 39 Nitric Acid
    "Mind: Irritable, hateful, vindictive, headstrong. Holds a grudge for years, no apology softens him; anxious about his health, fears death; jarring, noise and touch are intolerable; pains like splinters in ulcers, fissures and warts, where skin meets mucous membrane; urine strong, like a horse's.\r\n\r\n"
    "Modalities: Worse, evening and night; cold climate, and hot weather too. Better, riding in a carriage.\r\n\r\n"
    "Dose: Sixth potency.",
    // 40 Nux Moschata
    "Mind: Changeable; laughing and crying. Dreamy, absent, as if half asleep; forgets what he meant to say; feels she has two heads; overpowering sleepiness, nods off anywhere; mouth and tongue bone dry, yet no thirst; faints easily; belly blown up after eating; hysterical fits.\r\n\r\n"
    "Modalities: Worse, cold moist wind; cold food and washing; lying on the painful side; motion; jar. Better, warmth; dry weather.\r\n\r\n"
    "Dose: First to sixth potency.",
    // 41 Nux Vomica
    "Mind: Very irritable; sensitive to all impressions. Driven, impatient, fault-finding; noise, smells, light and music are too much; does not want to be touched; blames others; ill effects of desk work, overwork, rich food, coffee, alcohol and drugs; chilly; wakes at three in the morning and lies thinking of business.\r\n\r\n"
    "Modalities: Worse, morning; mental strain; after eating; touch; spices, stimulants; dry cold. Better, a short undisturbed nap; evening; rest; damp weather; strong pressure.\r\n\r\n"
    "Dose: First to thirtieth potency and higher. Often given in the evening.",
    // 42 Petroleum
    "Mind: Marked aggravation from mental emotions. Loses his way in streets he knows well; feels there is someone else in the bed beside him, or that he is two people; sure death is near and his affairs must be put in order; touchy, easily offended; sick in a carriage or on a ship; deep cracks in the skin of hands and fingertips; hungry straight after stool.\r\n\r\n"
    "Modalities: Worse, damp; before and during thunderstorms; riding in cars; passive motion; winter; eating. Better, warm air; lying with the head high; dry weather.\r\n\r\n"
    "Dose: Third to thirtieth potency and higher.",
    // 43 Phosphoric Acid
    "Mind: Listless. Lost interest in things once dear; memory poor; cannot gather his thoughts or find the right word; takes things in slowly; worn out by grief, disappointed love, homesickness or shock; tall youths growing fast and studying too hard; painless, weakening diarrhoea; hair greys early.\r\n\r\n"
    "Modalities: Worse, exertion; being talked to; loss of fluids; sexual excess; sitting. Better, keeping warm.\r\n\r\n"
    "Dose: First potency.",
    // 44 Phosphorus
    "Mind: Great lowness of spirits. Easily vexed; imagines shapes lurking in the corners; afraid of the dark, of thunder, of dying when alone; wants company and sympathy; starts easily; oversensitive to light, sound, odours and touch; clairvoyant states; brain feels tired; bleeds easily; craves cold drinks, thrown up once warm in the stomach.\r\n\r\n"
    "Modalities: Worse, touch; exertion; twilight; warm food or drink; change of weather; evening; lying on the left or painful side; thunderstorms; climbing stairs. Better, dark; lying on the right side; cold food; open air; cold washing; sleep.\r\n\r\n"
    "Dose: Third to thirtieth potency. Avoid frequent repetition of high potencies in tuberculous patients.",
    // 45 Pulsatilla
    "Mind: Weeps easily. Gentle, yielding, undecided; afraid of the dark and of being alone in the evening; wants sympathy and feels better for it; children love to be fussed over; moods change like an April day; thirstless; symptoms shift; thick, bland, yellow-green discharges.\r\n\r\n"
    "Modalities: Worse, heat; rich, fatty food; evening; warm room; lying on the left side. Better, open air; gentle motion; cold applications; cold food.\r\n\r\n"
    "Dose: Third to thirtieth potency.",
    // 46 Rhus Tox
    "Mind: Listless, sad. Weeps without knowing why; thinks of suicide; restless, must keep changing position; fears poison; anxious at night, cannot stay in bed; stiff on first moving, eased by going on; ill effects of a soaking or of lifting too much; itching, blistery rash; red tip of the tongue.\r\n\r\n"
    "Modalities: Worse, cold, wet, rainy weather; night; rest; first motion; lying on the back or right side. Better, warm dry weather; continued motion; change of position; rubbing; hot baths; stretching the limbs.\r\n\r\n"
    "Dose. Sixth to thirtieth potency. First decimal dilution for the rash of poison ivy.",
    // 47 Sabina
    "Mind: Music is intolerable, produces nervousness. Irritable, glum; pain running from the sacrum through to the pubis; uterine bleeding, bright red with dark clots, worse from the least motion; tends to miscarry about the third month; gouty joints; warts and figwarts that burn and itch.\r\n\r\n"
    "Modalities: Worse, least motion; heat; warm air. Better, cool, fresh air.\r\n\r\n"
    "Dose: Tincture to sixth potency.",
    // 48 Sepia
    "Mind: Indifferent to those loved best. Worn out, wants no work and no family about her, yet fears being alone; snaps, then weeps while telling her symptoms; better for hard exercise and dancing; dragging down in the pelvis, sits with legs crossed; yellow-brown saddle across the nose; chilly.\r\n\r\n"
    "Modalities. Worse, forenoon and evening; laundry work; dampness; left side; cold air; before a storm. Better, vigorous exercise; pressure; warmth of the bed; drawing the limbs up; after sleep.\r\n\r\n"
    "Dose: Twelfth to two hundredth potency; give it time to act.",
    // 49 Silicea
    "Mind: Yielding, faint-hearted, anxious. Nervous, sensitive to every impression; brain fag; obstinate children; fixed ideas, thinks only of pins, fears and counts them; lacks grit, dreads failure, yet does well when pushed; chilly; sweaty, offensive feet; ripens abscesses and pushes out splinters.\r\n\r\n"
    "Modalities: Worse, new moon; morning; washing; uncovering; lying on the left side; cold. Better, warmth; wrapping up the head; summer; humid weather.\r\n\r\n"
    "Dose: Sixth to thirtieth potency; the two hundredth and higher act deeply in chronic cases. Low triturations hasten suppuration.",
    // 50 Sulphur
    "Mind: Very forgetful. Thinking is an effort; ragged and proud of it, takes old rubbish for treasures and fancies himself rich; busy all day, finishes little; childish peevishness in adults; selfish, careless of others; full of theories, too lazy to act on them; sleepy by day, wide awake at night; thin and weak in spite of a good appetite; stoops; untidy, dislikes washing; hot feet, put out of bed; empty, sinking feeling at eleven in the forenoon; burning everywhere, red orifices; itching eruptions worse from scratching and the warmth of the bed; early morning diarrhoea drives him from bed; old rashes return.\r\n\r\n"
    "Modalities: Worse, rest; standing; warmth of the bed; washing and bathing; eleven in the forenoon; night; alcohol; change of weather. Better, dry warm weather; lying on the right side; drawing up the limbs; open air; motion.\r\n\r\n"
    "Dose: Acts in every potency, from the lowest to the highest; high ones given seldom often do most. When a well chosen remedy fails to act, a dose of Sulphur may open the case. Use it with care in old tubercular patients.",
    // 51 Tabacum
    "Mind: Sensation of excessive wretchedness. Gloomy, forgetful, restless; deathly nausea with pallor, icy coldness and cold sweat; seasickness, sinking at the pit of the stomach; must uncover the belly; giddy on opening the eyes; irregular, intermittent pulse; pain down the left arm.\r\n\r\n"
    "Modalities: Worse, opening the eyes; evening; extremes of heat and cold. Better, uncovering; open, fresh air; vomiting.\r\n\r\n"
    "Dose: Third to thirtieth potency and higher.",
    // 52 Veratrum Album
    "Mind: Melancholy, with stupor and mania. Sits silent and notices nothing, then breaks into frenzy, shrieking and cursing; tears and cuts things; wanders off without aim; preaches and prays; haughty; collapse with cold sweat on the forehead; violent vomiting and purging at once; craves ice and sour things.\r\n\r\n"
    "Modalities: Worse, night; wet, cold weather; drinking; least motion. Better, walking; warmth.\r\n\r\n"
    "Dose: First to thirtieth potency.",
    // 53 Zincum Met
    "Mind: Weak memory. Noise is unbearable; does not want to work or talk; the child repeats what is said to it; fears being arrested for a crime he has not done; low and sluggish; brain troubles when an eruption fails to come out; restless feet, never still even in sleep; wine makes everything worse.\r\n\r\n"
    "Modalities: Worse, at the menses; touch; between five and seven in the evening; after dinner; wine. Better, eating; discharges and appearance of eruptions.\r\n\r\n"
    "Dose: Second to sixth trituration; sixth to thirtieth dilution.",
};
// clang-format on

} // namespace quendral
