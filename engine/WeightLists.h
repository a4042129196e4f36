#pragma once

// Remedy weights of every indication: which tallies a tick raises, and by how much.
// Included by Catalogue.cpp only. One list per indication, one entry per line, with the
// remedy each tally scores beside it.

#include "engine/Catalogue.h"

#include <array>
#include <span>

namespace quendral::weights {

// clang-format off
// 1. Abscess
inline constexpr RemedyWeight kSymptom1[] = {
    {  2, 1}, // Arsenic Album
    {  3, 1}, // Apis Mel
    {  4, 1}, // Arnica Montana
    { 12, 1}, // Belladonna
    { 17, 1}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 26, 2}, // Hepar Sulphuris
    { 32, 1}, // Lycopodium
    { 33, 2}, // Mercurius Sol
    { 39, 1}, // Phosphorus
    { 41, 1}, // Rhus Tox
    { 42, 2}, // Silicea
    { 45, 1}, // Sulphur
    { 97, 1}, // Calcarea Fluorata
    {109, 1}, // Carboneum Vegetabilis
    {112, 1}, // Calcarea Sulphurica
    {124, 1}, // Crotalus Horridus
    {169, 1}, // Kali Iodatum
    {174, 1}, // Lachesis
    {198, 1}, // Nitricum Acidum
    {218, 1}, // Pyrogenium
};

// 2. Absent minded
inline constexpr RemedyWeight kSymptom2[] = {
    {  7, 1}, // Argentium Nit
    {  8, 2}, // Anacardium Orn
    { 14, 1}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 30, 1}, // Kali Phos
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 57, 1}, // Ambra Grisea
    { 58, 2}, // Alumina
    { 61, 1}, // Agaricus Muscarius
    { 91, 2}, // Cannabis Indica
    {103, 1}, // Cocculus Indica
    {114, 1}, // Causticum
    {125, 1}, // Conium Maculatum
    {148, 1}, // Gelsemium Sempervirens
    {174, 1}, // Lachesis
    {192, 1}, // Mezereum
    {195, 2}, // Nux Moshata
    {200, 1}, // Opium
    {211, 1}, // Phosphoricum Acidum
    {213, 1}, // Plumbum Metallicum
};

// 3. Allergies
inline constexpr RemedyWeight kSymptom3[] = {
    {  2, 2}, // Arsenic Album
    {  3, 2}, // Apis Mel
    { 25, 1}, // Graphites
    { 27, 2}, // Iodium
    { 32, 1}, // Lycopodium
    { 36, 2}, // Natrum Mur
    { 37, 1}, // Natrum Sulph
    { 42, 1}, // Silicea
    { 45, 1}, // Sulphur
    { 70, 2}, // Arsenicum Iodatum
    {109, 1}, // Carboneum Vegetabilis
    {130, 1}, // Dulcamara
    {165, 1}, // Ledum Palustre
    {169, 1}, // Kali Iodatum
    {174, 1}, // Lachesis
    {192, 1}, // Mezereum
    {198, 1}, // Nitricum Acidum
    {205, 1}, // Psorinum
    {230, 1}, // Sulphuricum Acidum
};

// 4. Anemia
inline constexpr RemedyWeight kSymptom4[] = {
    {  2, 2}, // Arsenic Album
    { 14, 1}, // Baryta Carb
    { 15, 2}, // China Off
    { 17, 2}, // Caclarea Carb
    { 19, 2}, // Calcarea Phos
    { 23, 2}, // Ferrum Phos
    { 24, 2}, // Ferrum Met
    { 25, 2}, // Graphites
    { 27, 1}, // Iodium
    { 30, 1}, // Kali Phos
    { 31, 3}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 3}, // Mercurius Sol
    { 34, 1}, // Natrum Phos
    { 36, 2}, // Natrum Mur
    { 38, 1}, // Natrum Carb
    { 39, 2}, // Phosphorus
    { 40, 2}, // Pulsatilla
    { 42, 1}, // Silicea
    { 43, 3}, // Staphasagria
    { 44, 2}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 50, 2}, // Aletris Farinosa
    { 58, 1}, // Alumina
    { 70, 1}, // Arsenicum Iodatum
    { 72, 1}, // Aurum Muriatum
    { 95, 1}, // Cuprum Metallicum
    { 96, 1}, // Calcarea Arsenica
    {109, 1}, // Carboneum Vegetabilis
    {118, 2}, // Chininum Arsenicosum
    {119, 1}, // Chininum Sulphuricum
    {124, 1}, // Crotalus Horridus
    {125, 1}, // Conium Maculatum
    {126, 2}, // Cyclamen Europaeum
    {140, 2}, // Ferrum Arsenicosum
    {141, 1}, // Ferrum Iodatum
    {156, 2}, // Helonias Dioica
    {159, 1}, // Kreosotum
    {174, 1}, // Lachesis
    {189, 1}, // Manganum
    {192, 1}, // Mezereum
    {193, 1}, // Muriaticum Acidum
    {194, 1}, // Nux Vomica
    {198, 3}, // Nitricum Acidum
    {205, 1}, // Psorinum
    {211, 1}, // Phosphoricum Acidum
    {213, 2}, // Plumbum Metallicum
    {244, 1}, // Secale Cor
    {248, 1}, // Senecio Aureus
    {269, 1}, // Zincum Metallicum
};

// 5. Asthma history of
inline constexpr RemedyWeight kSymptom5[] = {
    {  2, 2}, // Arsenic Album
    {  3, 1}, // Apis Mel
    {  6, 2}, // Antimonium Tart
    {  9, 1}, // Aurum Met
    { 11, 1}, // Bryonia Alb
    { 17, 1}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 28, 2}, // Ipecac
    { 29, 1}, // Kali Bich
    { 31, 2}, // Kali Carb
    { 36, 1}, // Natrum Mur
    { 37, 2}, // Natrum Sulph
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 42, 1}, // Silicea
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 57, 1}, // Ambra Grisea
    { 70, 1}, // Arsenicum Iodatum
    { 78, 1}, // Bromium
    { 95, 1}, // Cuprum Metallicum
    {109, 1}, // Carboneum Vegetabilis
    {125, 1}, // Conium Maculatum
    {130, 1}, // Dulcamara
    {162, 1}, // Lobelia Inflata
    {169, 1}, // Kali Iodatum
    {174, 1}, // Lachesis
    {175, 1}, // Laurocerasus
    {184, 1}, // Moschus
    {190, 1}, // Medorrhinum
    {194, 1}, // Nux Vomica
    {205, 1}, // Psorinum
    {234, 1}, // Sanguinaria Canadensis
    {235, 1}, // Senega
    {245, 1}, // Stannum Metallicum
    {249, 1}, // Spongia Tosta
    {269, 1}, // Zincum Metallicum
};

// 6. Ataxia/Staggering
inline constexpr RemedyWeight kSymptom6[] = {
    {  7, 1}, // Argentium Nit
    { 58, 1}, // Alumina
    { 61, 1}, // Agaricus Muscarius
    {103, 1}, // Cocculus Indica
    {125, 1}, // Conium Maculatum
    {148, 1}, // Gelsemium Sempervirens
    {213, 1}, // Plumbum Metallicum
};

// 7. Aversion to animal products
inline constexpr RemedyWeight kSymptom7[] = {
    {  2, 1}, // Arsenic Album
    { 17, 2}, // Caclarea Carb
    { 25, 2}, // Graphites
    { 40, 2}, // Pulsatilla
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    {193, 1}, // Muriaticum Acidum
};

// 8. Bed Wetting
inline constexpr RemedyWeight kSymptom8[] = {
    {  2, 1}, // Arsenic Album
    {  7, 1}, // Argentium Nit
    { 12, 1}, // Belladonna
    { 14, 1}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 18, 1}, // Chamomilla
    { 22, 1}, // Ignatia Am
    { 23, 1}, // Ferrum Phos
    { 24, 1}, // Ferrum Met
    { 25, 1}, // Graphites
    { 30, 1}, // Kali Phos
    { 32, 1}, // Lycopodium
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 2}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 3}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 86, 1}, // Benzoic Acid
    {114, 2}, // Causticum
    {152, 1}, // Hyocyamus Niger
    {159, 2}, // Kreosotum
    {190, 1}, // Medorrhinum
    {193, 1}, // Muriaticum Acidum
    {205, 1}, // Psorinum
    {211, 1}, // Phosphoricum Acidum
    {229, 1}, // Sarsaparilla
    {248, 1}, // Senecio Aureus
    {269, 1}, // Zincum Metallicum
};

// 9. Better moving around
inline constexpr RemedyWeight kSymptom9[] = {
    {  2, 1}, // Arsenic Album
    {  9, 1}, // Aurum Met
    { 12, 1}, // Belladonna
    { 18, 1}, // Chamomilla
    { 24, 2}, // Ferrum Met
    { 30, 1}, // Kali Phos
    { 31, 1}, // Kali Carb
    { 32, 2}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 37, 1}, // Natrum Sulph
    { 39, 1}, // Phosphorus
    { 40, 2}, // Pulsatilla
    { 41, 2}, // Rhus Tox
    { 42, 1}, // Silicea
    { 44, 2}, // Sepia
    { 45, 1}, // Sulphur
    { 57, 1}, // Ambra Grisea
    {125, 1}, // Conium Maculatum
    {126, 1}, // Cyclamen Europaeum
    {127, 1}, // Capsicum
    {130, 1}, // Dulcamara
    {169, 2}, // Kali Iodatum
    {170, 1}, // Kali Sulphuricum
    {174, 1}, // Lachesis
    {185, 1}, // Magnesia Carbonica
    {192, 1}, // Mezereum
    {193, 1}, // Muriaticum Acidum
    {212, 1}, // Platinum Metallicum
    {257, 1}, // Tarentula Hispania
    {269, 1}, // Zincum Metallicum
};

// 10. Bleeding from any part
inline constexpr RemedyWeight kSymptom10[] = {
    {  1, 1}, // Aconite Nap
    {  2, 1}, // Arsenic Album
    {  4, 1}, // Arnica Montana
    {  5, 1}, // Antimonium Crud
    { 11, 1}, // Bryonia Alb
    { 12, 1}, // Belladonna
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 23, 1}, // Ferrum Phos
    { 24, 1}, // Ferrum Met
    { 25, 1}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 28, 1}, // Ipecac
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 2}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 54, 1}, // Ammonium Carbonicum
    { 79, 1}, // Baptisia Tinctoria
    {106, 1}, // Cactus Grandflorus
    {109, 1}, // Carboneum Vegetabilis
    {114, 1}, // Causticum
    {118, 1}, // Chininum Arsenicosum
    {119, 1}, // Chininum Sulphuricum
    {124, 2}, // Crotalus Horridus
    {131, 1}, // Digitalis Purpurea
    {140, 1}, // Ferrum Arsenicosum
    {151, 2}, // Hamamelis Virginica
    {152, 1}, // Hyocyamus Niger
    {159, 1}, // Kreosotum
    {174, 2}, // Lachesis
    {189, 1}, // Manganum
    {191, 1}, // Mercurius Corrosivus
    {193, 1}, // Muriaticum Acidum
    {194, 1}, // Nux Vomica
    {198, 1}, // Nitricum Acidum
    {205, 1}, // Psorinum
    {213, 1}, // Plumbum Metallicum
    {230, 1}, // Sulphuricum Acidum
    {231, 1}, // Sabina
    {234, 1}, // Sanguinaria Canadensis
    {244, 1}, // Secale Cor
    {269, 1}, // Zincum Metallicum
};

// 11. Burning sensations
inline constexpr RemedyWeight kSymptom11[] = {
    {  2, 2}, // Arsenic Album
    {  3, 2}, // Apis Mel
    {  8, 1}, // Anacardium Orn
    {  9, 1}, // Aurum Met
    { 11, 1}, // Bryonia Alb
    { 12, 1}, // Belladonna
    { 17, 1}, // Caclarea Carb
    { 22, 1}, // Ignatia Am
    { 25, 1}, // Graphites
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 39, 2}, // Phosphorus
    { 41, 1}, // Rhus Tox
    { 44, 1}, // Sepia
    { 45, 2}, // Sulphur
    { 70, 1}, // Arsenicum Iodatum
    {109, 1}, // Carboneum Vegetabilis
    {114, 1}, // Causticum
    {127, 2}, // Capsicum
    {159, 1}, // Kreosotum
    {174, 1}, // Lachesis
    {191, 1}, // Mercurius Corrosivus
    {192, 1}, // Mezereum
    {198, 1}, // Nitricum Acidum
    {230, 1}, // Sulphuricum Acidum
    {244, 2}, // Secale Cor
};

// 12. Burnt taste
inline constexpr RemedyWeight kSymptom12[] = {
    { 45, 1}, // Sulphur
    { 83, 1}, // Berberis Vulgaris
    {211, 1}, // Phosphoricum Acidum
    {229, 1}, // Sarsaparilla
};

// 13. Catarrhal discharge
inline constexpr RemedyWeight kSymptom13[] = {
    {  2, 1}, // Arsenic Album
    {  6, 1}, // Antimonium Tart
    {  9, 1}, // Aurum Met
    { 10, 1}, // Allium Cepa
    { 11, 1}, // Bryonia Alb
    { 14, 1}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 29, 2}, // Kali Bich
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 2}, // Pulsatilla
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 47, 1}, // Thuja Occ
    { 54, 1}, // Ammonium Carbonicum
    { 70, 1}, // Arsenicum Iodatum
    {109, 1}, // Carboneum Vegetabilis
    {112, 1}, // Calcarea Sulphurica
    {114, 1}, // Causticum
    {130, 1}, // Dulcamara
    {138, 1}, // Euphrasia Officinalis
    {153, 2}, // Hydrastis Canadensis
    {169, 1}, // Kali Iodatum
    {170, 1}, // Kali Sulphuricum
    {171, 1}, // Kali Muriaticum
    {190, 1}, // Medorrhinum
    {191, 1}, // Mercurius Corrosivus
    {194, 1}, // Nux Vomica
    {205, 1}, // Psorinum
    {234, 1}, // Sanguinaria Canadensis
    {235, 1}, // Senega
    {245, 1}, // Stannum Metallicum
    {249, 1}, // Spongia Tosta
    {268, 1}, // Cistus Canadensis
};

// 14. Changeable mood
inline constexpr RemedyWeight kSymptom14[] = {
    {  1, 1}, // Aconite Nap
    {  2, 1}, // Arsenic Album
    {  7, 1}, // Argentium Nit
    {  8, 1}, // Anacardium Orn
    {  9, 1}, // Aurum Met
    { 11, 1}, // Bryonia Alb
    { 12, 1}, // Belladonna
    { 13, 1}, // Borax
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 18, 1}, // Chamomilla
    { 22, 2}, // Ignatia Am
    { 24, 1}, // Ferrum Met
    { 25, 1}, // Graphites
    { 27, 1}, // Iodium
    { 31, 1}, // Kali Carb
    { 32, 2}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 2}, // Pulsatilla
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 52, 1}, // Asafoetida
    { 57, 1}, // Ambra Grisea
    { 58, 1}, // Alumina
    {103, 1}, // Cocculus Indica
    {107, 1}, // Carboneum Animalis
    {109, 1}, // Carboneum Vegetabilis
    {114, 1}, // Causticum
    {125, 1}, // Conium Maculatum
    {126, 1}, // Cyclamen Europaeum
    {127, 1}, // Capsicum
    {148, 1}, // Gelsemium Sempervirens
    {152, 1}, // Hyocyamus Niger
    {172, 1}, // Lac Caninum
    {174, 1}, // Lachesis
    {184, 1}, // Moschus
    {185, 1}, // Magnesia Carbonica
    {192, 1}, // Mezereum
    {195, 2}, // Nux Moshata
    {198, 1}, // Nitricum Acidum
    {200, 1}, // Opium
    {205, 1}, // Psorinum
    {207, 1}, // Petroleum
    {211, 1}, // Phosphoricum Acidum
    {212, 2}, // Platinum Metallicum
    {229, 1}, // Sarsaparilla
    {257, 1}, // Tarentula Hispania
    {269, 1}, // Zincum Metallicum
};

// 15. Comprehension slow
inline constexpr RemedyWeight kSymptom15[] = {
    { 14, 2}, // Baryta Carb
    { 17, 2}, // Caclarea Carb
    { 32, 2}, // Lycopodium
    { 36, 1}, // Natrum Mur
    { 58, 2}, // Alumina
    {109, 1}, // Carboneum Vegetabilis
    {125, 1}, // Conium Maculatum
    {195, 1}, // Nux Moshata
    {200, 1}, // Opium
    {211, 1}, // Phosphoricum Acidum
};

// 16. Constipation
inline constexpr RemedyWeight kSymptom16[] = {
    {  2, 1}, // Arsenic Album
    {  5, 1}, // Antimonium Crud
    {  8, 1}, // Anacardium Orn
    {  9, 1}, // Aurum Met
    { 11, 2}, // Bryonia Alb
    { 12, 1}, // Belladonna
    { 14, 1}, // Baryta Carb
    { 17, 2}, // Caclarea Carb
    { 18, 1}, // Chamomilla
    { 19, 1}, // Calcarea Phos
    { 22, 1}, // Ignatia Am
    { 24, 1}, // Ferrum Met
    { 25, 2}, // Graphites
    { 27, 1}, // Iodium
    { 29, 1}, // Kali Bich
    { 31, 1}, // Kali Carb
    { 32, 2}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 34, 1}, // Natrum Phos
    { 36, 2}, // Natrum Mur
    { 37, 1}, // Natrum Sulph
    { 38, 1}, // Natrum Carb
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 42, 2}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 2}, // Sepia
    { 45, 2}, // Sulphur
    { 47, 1}, // Thuja Occ
    { 53, 1}, // Abies Nigra
    { 57, 1}, // Ambra Grisea
    { 58, 2}, // Alumina
    { 61, 1}, // Agaricus Muscarius
    { 65, 1}, // Aesculus Hippocastanum
    { 83, 1}, // Berberis Vulgaris
    { 95, 1}, // Cuprum Metallicum
    {103, 1}, // Cocculus Indica
    {107, 1}, // Carboneum Animalis
    {109, 1}, // Carboneum Vegetabilis
    {114, 2}, // Causticum
    {115, 1}, // Chelidonium Majus
    {125, 1}, // Conium Maculatum
    {126, 1}, // Cyclamen Europaeum
    {131, 1}, // Digitalis Purpurea
    {153, 1}, // Hydrastis Canadensis
    {159, 1}, // Kreosotum
    {174, 1}, // Lachesis
    {185, 1}, // Magnesia Carbonica
    {186, 2}, // Magnesia Muriatica
    {189, 1}, // Manganum
    {192, 1}, // Mezereum
    {193, 1}, // Muriaticum Acidum
    {194, 2}, // Nux Vomica
    {195, 1}, // Nux Moshata
    {198, 1}, // Nitricum Acidum
    {200, 2}, // Opium
    {205, 1}, // Psorinum
    {207, 1}, // Petroleum
    {212, 2}, // Platinum Metallicum
    {213, 2}, // Plumbum Metallicum
    {215, 1}, // Podophyllum Peltatum
    {230, 1}, // Sulphuricum Acidum
    {231, 1}, // Sabina
    {243, 1}, // Selenium
    {244, 1}, // Secale Cor
    {245, 1}, // Stannum Metallicum
    {257, 1}, // Tarentula Hispania
    {267, 1}, // Aloe Soc
    {269, 1}, // Zincum Metallicum
};

// 17. Cretinism
inline constexpr RemedyWeight kSymptom17[] = {
    { 14, 1}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 27, 1}, // Iodium
    { 85, 1}, // Bufo Rana
};

// 18. Cyst
inline constexpr RemedyWeight kSymptom18[] = {
    {  3, 1}, // Apis Mel
    { 14, 2}, // Baryta Carb
    { 17, 2}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 27, 1}, // Iodium
    { 32, 1}, // Lycopodium
    { 42, 2}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 47, 1}, // Thuja Occ
    { 86, 1}, // Benzoic Acid
    { 97, 1}, // Calcarea Fluorata
    {125, 1}, // Conium Maculatum
};

// 19. Deficient growth
inline constexpr RemedyWeight kSymptom19[] = {
    {  2, 1}, // Arsenic Album
    { 14, 2}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 19, 2}, // Calcarea Phos
    { 24, 1}, // Ferrum Met
    { 27, 1}, // Iodium
    { 32, 1}, // Lycopodium
    { 34, 1}, // Natrum Phos
    { 36, 1}, // Natrum Mur
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 74, 1}, // Abrotanum
    { 80, 1}, // Baryta Muriatica
    { 98, 1}, // Calcarea Iodata
    {107, 1}, // Carboneum Animalis
    {142, 1}, // Fluoricum Acidum
    {185, 1}, // Magnesia Carbonica
    {190, 1}, // Medorrhinum
    {205, 1}, // Psorinum
    {211, 1}, // Phosphoricum Acidum
    {213, 1}, // Plumbum Metallicum
};

// 20. Depression
inline constexpr RemedyWeight kSymptom20[] = {
    {  2, 1}, // Arsenic Album
    {  5, 1}, // Antimonium Crud
    {  7, 1}, // Argentium Nit
    {  8, 1}, // Anacardium Orn
    {  9, 2}, // Aurum Met
    { 12, 1}, // Belladonna
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 22, 2}, // Ignatia Am
    { 24, 1}, // Ferrum Met
    { 25, 1}, // Graphites
    { 27, 1}, // Iodium
    { 30, 1}, // Kali Phos
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 2}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 54, 1}, // Ammonium Carbonicum
    { 57, 1}, // Ambra Grisea
    { 58, 1}, // Alumina
    { 69, 1}, // Aurum Iodatum
    { 72, 1}, // Aurum Muriatum
    { 89, 1}, // Carcinosinum
    {103, 1}, // Cocculus Indica
    {107, 1}, // Carboneum Animalis
    {114, 1}, // Causticum
    {125, 1}, // Conium Maculatum
    {126, 1}, // Cyclamen Europaeum
    {131, 1}, // Digitalis Purpurea
    {148, 1}, // Gelsemium Sempervirens
    {152, 1}, // Hyocyamus Niger
    {174, 1}, // Lachesis
    {192, 1}, // Mezereum
    {194, 1}, // Nux Vomica
    {198, 1}, // Nitricum Acidum
    {200, 1}, // Opium
    {205, 1}, // Psorinum
    {211, 1}, // Phosphoricum Acidum
    {212, 1}, // Platinum Metallicum
    {213, 1}, // Plumbum Metallicum
    {245, 1}, // Stannum Metallicum
    {257, 1}, // Tarentula Hispania
    {269, 1}, // Zincum Metallicum
};

// 21. Desires alcohol/tobacco
inline constexpr RemedyWeight kSymptom21[] = {
    {  2, 1}, // Arsenic Album
    {  9, 1}, // Aurum Met
    { 15, 1}, // China Off
    { 25, 1}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 85, 1}, // Bufo Rana
    { 96, 1}, // Calcarea Arsenica
    {107, 1}, // Carboneum Animalis
    {109, 1}, // Carboneum Vegetabilis
    {124, 1}, // Crotalus Horridus
    {127, 1}, // Capsicum
    {174, 1}, // Lachesis
    {190, 1}, // Medorrhinum
    {194, 2}, // Nux Vomica
    {200, 1}, // Opium
    {205, 1}, // Psorinum
    {230, 1}, // Sulphuricum Acidum
    {243, 1}, // Selenium
    {252, 1}, // Syphilinum
    {257, 1}, // Tarentula Hispania
};

// 22. Desires for cold foods/drinks
inline constexpr RemedyWeight kSymptom22[] = {
    {  1, 2}, // Aconite Nap
    {  2, 1}, // Arsenic Album
    { 11, 1}, // Bryonia Alb
    { 17, 1}, // Caclarea Carb
    { 18, 1}, // Chamomilla
    { 33, 2}, // Mercurius Sol
    { 37, 1}, // Natrum Sulph
    { 39, 2}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 95, 1}, // Cuprum Metallicum
    {190, 2}, // Medorrhinum
    {244, 1}, // Secale Cor
};

// 23. Desire to kill
inline constexpr RemedyWeight kSymptom23[] = {
    {  2, 1}, // Arsenic Album
    {  8, 2}, // Anacardium Orn
    { 12, 1}, // Belladonna
    { 26, 2}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 33, 2}, // Mercurius Sol
    { 39, 1}, // Phosphorus
    { 58, 1}, // Alumina
    {152, 2}, // Hyocyamus Niger
    {194, 2}, // Nux Vomica
    {200, 1}, // Opium
    {212, 1}, // Platinum Metallicum
    {244, 1}, // Secale Cor
    {257, 1}, // Tarentula Hispania
};

// 24. Destructive nature
inline constexpr RemedyWeight kSymptom24[] = {
    {  8, 1}, // Anacardium Orn
    { 12, 1}, // Belladonna
    { 18, 1}, // Chamomilla
    { 46, 2}, // Tuberculinum
    { 61, 1}, // Agaricus Muscarius
    { 95, 1}, // Cuprum Metallicum
    {152, 1}, // Hyocyamus Niger
    {174, 1}, // Lachesis
    {194, 1}, // Nux Vomica
    {257, 1}, // Tarentula Hispania
};

// 25. Diarrhea chronic with debility
inline constexpr RemedyWeight kSymptom25[] = {
    {  2, 2}, // Arsenic Album
    { 15, 2}, // China Off
    { 17, 2}, // Caclarea Carb
    { 24, 1}, // Ferrum Met
    { 25, 1}, // Graphites
    { 27, 1}, // Iodium
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 45, 2}, // Sulphur
    { 46, 1}, // Tuberculinum
    {109, 1}, // Carboneum Vegetabilis
    {195, 1}, // Nux Moshata
    {205, 1}, // Psorinum
    {211, 2}, // Phosphoricum Acidum
    {215, 2}, // Podophyllum Peltatum
    {244, 1}, // Secale Cor
    {267, 2}, // Aloe Soc
};

// 26. Discharge offensive
inline constexpr RemedyWeight kSymptom26[] = {
    {  2, 1}, // Arsenic Album
    {  9, 1}, // Aurum Met
    { 17, 1}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 26, 2}, // Hepar Sulphuris
    { 33, 1}, // Mercurius Sol
    { 42, 1}, // Silicea
    { 45, 1}, // Sulphur
    { 47, 1}, // Thuja Occ
    { 52, 1}, // Asafoetida
    { 79, 1}, // Baptisia Tinctoria
    {109, 1}, // Carboneum Vegetabilis
    {159, 2}, // Kreosotum
    {174, 1}, // Lachesis
    {190, 1}, // Medorrhinum
    {198, 1}, // Nitricum Acidum
    {205, 2}, // Psorinum
    {218, 1}, // Pyrogenium
};

// 27. Dishonest
inline constexpr RemedyWeight kSymptom27[] = {
    {  7, 1}, // Argentium Nit
    {  8, 1}, // Anacardium Orn
    { 33, 1}, // Mercurius Sol
    { 45, 1}, // Sulphur
    { 47, 1}, // Thuja Occ
    {174, 2}, // Lachesis
    {194, 1}, // Nux Vomica
    {200, 2}, // Opium
};

// 28. Dryness in general
inline constexpr RemedyWeight kSymptom28[] = {
    {  1, 1}, // Aconite Nap
    {  2, 1}, // Arsenic Album
    {  3, 1}, // Apis Mel
    { 11, 2}, // Bryonia Alb
    { 12, 1}, // Belladonna
    { 17, 1}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 26, 3}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 29, 1}, // Kali Bich
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 2}, // Natrum Mur
    { 38, 1}, // Natrum Carb
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 57, 1}, // Ambra Grisea
    { 58, 2}, // Alumina
    { 70, 1}, // Arsenicum Iodatum
    { 83, 1}, // Berberis Vulgaris
    {109, 1}, // Carboneum Vegetabilis
    {114, 1}, // Causticum
    {174, 1}, // Lachesis
    {192, 1}, // Mezereum
    {194, 1}, // Nux Vomica
    {195, 1}, // Nux Moshata
    {200, 1}, // Opium
    {205, 1}, // Psorinum
    {207, 1}, // Petroleum
    {211, 1}, // Phosphoricum Acidum
    {213, 1}, // Plumbum Metallicum
    {229, 1}, // Sarsaparilla
    {234, 1}, // Sanguinaria Canadensis
    {244, 1}, // Secale Cor
    {268, 1}, // Cistus Canadensis
    {269, 1}, // Zincum Metallicum
};

// 29. Dysentry with spasms
inline constexpr RemedyWeight kSymptom29[] = {
    {  2, 1}, // Arsenic Album
    { 12, 1}, // Belladonna
    { 15, 1}, // China Off
    { 18, 1}, // Chamomilla
    { 28, 1}, // Ipecac
    { 29, 1}, // Kali Bich
    { 33, 1}, // Mercurius Sol
    { 41, 1}, // Rhus Tox
    { 45, 1}, // Sulphur
    { 79, 1}, // Baptisia Tinctoria
    { 88, 1}, // Colchicum Autumnale
    { 95, 1}, // Cuprum Metallicum
    {109, 1}, // Carboneum Vegetabilis
    {127, 1}, // Capsicum
    {185, 1}, // Magnesia Carbonica
    {191, 2}, // Mercurius Corrosivus
    {194, 1}, // Nux Vomica
    {198, 1}, // Nitricum Acidum
    {215, 1}, // Podophyllum Peltatum
    {230, 1}, // Sulphuricum Acidum
    {267, 1}, // Aloe Soc
};

// 30. Easily catches cold
inline constexpr RemedyWeight kSymptom30[] = {
    {  1, 1}, // Aconite Nap
    {  2, 1}, // Arsenic Album
    {  6, 1}, // Antimonium Tart
    { 10, 1}, // Allium Cepa
    { 11, 1}, // Bryonia Alb
    { 12, 1}, // Belladonna
    { 14, 1}, // Baryta Carb
    { 17, 2}, // Caclarea Carb
    { 18, 1}, // Chamomilla
    { 19, 1}, // Calcarea Phos
    { 23, 1}, // Ferrum Phos
    { 25, 1}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 29, 1}, // Kali Bich
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 38, 1}, // Natrum Carb
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 2}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 2}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 70, 1}, // Arsenicum Iodatum
    { 80, 1}, // Baryta Muriatica
    { 98, 1}, // Calcarea Iodata
    {109, 1}, // Carboneum Vegetabilis
    {114, 1}, // Causticum
    {125, 1}, // Conium Maculatum
    {127, 1}, // Capsicum
    {130, 1}, // Dulcamara
    {153, 1}, // Hydrastis Canadensis
    {169, 1}, // Kali Iodatum
    {174, 1}, // Lachesis
    {185, 1}, // Magnesia Carbonica
    {192, 1}, // Mezereum
    {194, 1}, // Nux Vomica
    {198, 1}, // Nitricum Acidum
    {205, 1}, // Psorinum
    {207, 1}, // Petroleum
    {251, 1}, // Sulphur Iodatum
    {268, 1}, // Cistus Canadensis
    {269, 1}, // Zincum Metallicum
};

// 31. Edema
inline constexpr RemedyWeight kSymptom31[] = {
    {  2, 1}, // Arsenic Album
    {  3, 2}, // Apis Mel
    {  4, 1}, // Arnica Montana
    { 11, 1}, // Bryonia Alb
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 24, 1}, // Ferrum Met
    { 25, 1}, // Graphites
    { 27, 1}, // Iodium
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 60, 1}, // Acetic Acid
    { 72, 1}, // Aurum Muriatum
    { 75, 1}, // Bismuthum Oxidum
    { 86, 1}, // Benzoic Acid
    { 88, 1}, // Colchicum Autumnale
    {106, 1}, // Cactus Grandflorus
    {118, 1}, // Chininum Arsenicosum
    {124, 1}, // Crotalus Horridus
    {131, 1}, // Digitalis Purpurea
    {140, 1}, // Ferrum Arsenicosum
    {165, 1}, // Ledum Palustre
    {169, 1}, // Kali Iodatum
    {174, 1}, // Lachesis
    {175, 1}, // Laurocerasus
    {194, 1}, // Nux Vomica
    {213, 1}, // Plumbum Metallicum
    {235, 1}, // Senega
    {244, 1}, // Secale Cor
};

// 32. Emaciation
inline constexpr RemedyWeight kSymptom32[] = {
    {  2, 2}, // Arsenic Album
    {  5, 1}, // Antimonium Crud
    {  7, 1}, // Argentium Nit
    { 14, 1}, // Baryta Carb
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 19, 1}, // Calcarea Phos
    { 24, 1}, // Ferrum Met
    { 25, 1}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 27, 2}, // Iodium
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 2}, // Natrum Mur
    { 38, 1}, // Natrum Carb
    { 39, 1}, // Phosphorus
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 2}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 70, 1}, // Arsenicum Iodatum
    { 74, 2}, // Abrotanum
    { 95, 1}, // Cuprum Metallicum
    {109, 1}, // Carboneum Vegetabilis
    {118, 1}, // Chininum Arsenicosum
    {125, 1}, // Conium Maculatum
    {159, 1}, // Kreosotum
    {169, 1}, // Kali Iodatum
    {185, 1}, // Magnesia Carbonica
    {194, 1}, // Nux Vomica
    {198, 1}, // Nitricum Acidum
    {205, 1}, // Psorinum
    {207, 1}, // Petroleum
    {211, 1}, // Phosphoricum Acidum
    {213, 1}, // Plumbum Metallicum
    {229, 1}, // Sarsaparilla
    {243, 1}, // Selenium
    {244, 1}, // Secale Cor
    {245, 1}, // Stannum Metallicum
    {269, 1}, // Zincum Metallicum
};

// 33. Eruption painful
inline constexpr RemedyWeight kSymptom33[] = {
    {  2, 1}, // Arsenic Album
    {  3, 1}, // Apis Mel
    {  8, 1}, // Anacardium Orn
    { 12, 1}, // Belladonna
    { 17, 1}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 26, 2}, // Hepar Sulphuris
    { 29, 1}, // Kali Bich
    { 33, 2}, // Mercurius Sol
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 47, 1}, // Thuja Occ
    {114, 1}, // Causticum
    {124, 1}, // Crotalus Horridus
    {130, 1}, // Dulcamara
    {174, 1}, // Lachesis
    {192, 2}, // Mezereum
    {198, 1}, // Nitricum Acidum
    {207, 1}, // Petroleum
};

// 34. Fear
inline constexpr RemedyWeight kSymptom34[] = {
    {  1, 2}, // Aconite Nap
    {  2, 2}, // Arsenic Album
    {  7, 1}, // Argentium Nit
    {  8, 1}, // Anacardium Orn
    {  9, 1}, // Aurum Met
    { 11, 1}, // Bryonia Alb
    { 12, 1}, // Belladonna
    { 13, 1}, // Borax
    { 14, 1}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 18, 1}, // Chamomilla
    { 22, 1}, // Ignatia Am
    { 25, 1}, // Graphites
    { 30, 1}, // Kali Phos
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 57, 1}, // Ambra Grisea
    { 89, 1}, // Carcinosinum
    { 91, 1}, // Cannabis Indica
    { 95, 1}, // Cuprum Metallicum
    {103, 1}, // Cocculus Indica
    {114, 1}, // Causticum
    {131, 1}, // Digitalis Purpurea
    {148, 1}, // Gelsemium Sempervirens
    {152, 1}, // Hyocyamus Niger
    {168, 1}, // Kali Arsenicosum
    {172, 1}, // Lac Caninum
    {174, 1}, // Lachesis
    {184, 1}, // Moschus
    {194, 1}, // Nux Vomica
    {198, 1}, // Nitricum Acidum
    {200, 1}, // Opium
    {205, 1}, // Psorinum
    {212, 1}, // Platinum Metallicum
    {249, 1}, // Spongia Tosta
    {257, 1}, // Tarentula Hispania
    {269, 1}, // Zincum Metallicum
};

// 35. Fear of animals
inline constexpr RemedyWeight kSymptom35[] = {
    { 12, 2}, // Belladonna
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 33, 1}, // Mercurius Sol
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    {114, 1}, // Causticum
    {152, 1}, // Hyocyamus Niger
    {172, 1}, // Lac Caninum
    {257, 1}, // Tarentula Hispania
};

// 36. Fixed ideas/moods
inline constexpr RemedyWeight kSymptom36[] = {
    {  2, 1}, // Arsenic Album
    {  8, 1}, // Anacardium Orn
    { 22, 1}, // Ignatia Am
    { 27, 1}, // Iodium
    { 32, 1}, // Lycopodium
    { 36, 1}, // Natrum Mur
    { 40, 1}, // Pulsatilla
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 47, 2}, // Thuja Occ
    {114, 1}, // Causticum
    {125, 1}, // Conium Maculatum
    {152, 1}, // Hyocyamus Niger
    {174, 1}, // Lachesis
    {194, 1}, // Nux Vomica
    {212, 1}, // Platinum Metallicum
};

// 37. Forgetful
inline constexpr RemedyWeight kSymptom37[] = {
    {  2, 1}, // Arsenic Album
    {  4, 1}, // Arnica Montana
    {  7, 1}, // Argentium Nit
    {  8, 2}, // Anacardium Orn
    { 12, 1}, // Belladonna
    { 14, 1}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 30, 1}, // Kali Phos
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 57, 1}, // Ambra Grisea
    { 58, 1}, // Alumina
    { 80, 1}, // Baryta Muriatica
    { 88, 1}, // Colchicum Autumnale
    { 91, 1}, // Cannabis Indica
    {103, 1}, // Cocculus Indica
    {114, 1}, // Causticum
    {125, 1}, // Conium Maculatum
    {148, 1}, // Gelsemium Sempervirens
    {152, 1}, // Hyocyamus Niger
    {159, 1}, // Kreosotum
    {174, 1}, // Lachesis
    {190, 1}, // Medorrhinum
    {192, 1}, // Mezereum
    {194, 1}, // Nux Vomica
    {195, 1}, // Nux Moshata
    {200, 1}, // Opium
    {211, 1}, // Phosphoricum Acidum
    {213, 1}, // Plumbum Metallicum
    {269, 1}, // Zincum Metallicum
};

// 38. Glands/tonsils inflammation
inline constexpr RemedyWeight kSymptom38[] = {
    {  3, 1}, // Apis Mel
    { 12, 1}, // Belladonna
    { 14, 2}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 22, 1}, // Ignatia Am
    { 26, 1}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 29, 1}, // Kali Bich
    { 32, 1}, // Lycopodium
    { 33, 2}, // Mercurius Sol
    { 42, 1}, // Silicea
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 70, 1}, // Arsenicum Iodatum
    { 78, 1}, // Bromium
    { 80, 1}, // Baryta Muriatica
    { 98, 1}, // Calcarea Iodata
    {107, 1}, // Carboneum Animalis
    {125, 1}, // Conium Maculatum
    {130, 1}, // Dulcamara
    {147, 1}, // Guaiacum
    {169, 1}, // Kali Iodatum
    {171, 1}, // Kali Muriaticum
    {174, 1}, // Lachesis
    {191, 1}, // Mercurius Corrosivus
    {198, 1}, // Nitricum Acidum
    {204, 1}, // Phytolacca Decandra
    {205, 1}, // Psorinum
    {249, 1}, // Spongia Tosta
    {251, 1}, // Sulphur Iodatum
    {268, 1}, // Cistus Canadensis
};

// 39. Glands ulceraion
inline constexpr RemedyWeight kSymptom39[] = {
    {  2, 1}, // Arsenic Album
    {  9, 1}, // Aurum Met
    { 14, 1}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 26, 1}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 29, 1}, // Kali Bich
    { 32, 1}, // Lycopodium
    { 33, 2}, // Mercurius Sol
    { 42, 2}, // Silicea
    { 45, 1}, // Sulphur
    { 70, 1}, // Arsenicum Iodatum
    { 78, 1}, // Bromium
    {107, 1}, // Carboneum Animalis
    {112, 1}, // Calcarea Sulphurica
    {125, 1}, // Conium Maculatum
    {169, 1}, // Kali Iodatum
    {174, 1}, // Lachesis
    {191, 1}, // Mercurius Corrosivus
    {198, 1}, // Nitricum Acidum
    {204, 1}, // Phytolacca Decandra
    {268, 1}, // Cistus Canadensis
};

// 40. Gonorrhea history of
inline constexpr RemedyWeight kSymptom40[] = {
    { 33, 1}, // Mercurius Sol
    { 37, 2}, // Natrum Sulph
    { 40, 2}, // Pulsatilla
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 47, 2}, // Thuja Occ
    { 91, 1}, // Cannabis Indica
    {153, 1}, // Hydrastis Canadensis
    {170, 1}, // Kali Sulphuricum
    {190, 2}, // Medorrhinum
    {191, 1}, // Mercurius Corrosivus
    {198, 1}, // Nitricum Acidum
    {231, 1}, // Sabina
    {243, 1}, // Selenium
};

// 41. Growth deficient
inline constexpr RemedyWeight kSymptom41[] = {
    { 14, 2}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 19, 2}, // Calcarea Phos
    { 27, 1}, // Iodium
    { 32, 1}, // Lycopodium
    { 42, 1}, // Silicea
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 74, 1}, // Abrotanum
};

// 42. Guilt
inline constexpr RemedyWeight kSymptom42[] = {
    {  2, 2}, // Arsenic Album
    {  9, 2}, // Aurum Met
    { 22, 1}, // Ignatia Am
    { 36, 1}, // Natrum Mur
    { 40, 1}, // Pulsatilla
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 45, 1}, // Sulphur
    { 47, 1}, // Thuja Occ
    { 58, 1}, // Alumina
    {103, 1}, // Cocculus Indica
    {109, 1}, // Carboneum Vegetabilis
    {114, 1}, // Causticum
    {126, 1}, // Cyclamen Europaeum
    {131, 1}, // Digitalis Purpurea
    {152, 1}, // Hyocyamus Niger
    {174, 1}, // Lachesis
    {194, 1}, // Nux Vomica
    {205, 1}, // Psorinum
};

// 43. Hair coarse
inline constexpr RemedyWeight kSymptom43[] = {
    { 13, 1}, // Borax
    { 17, 1}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 31, 2}, // Kali Carb
    { 45, 1}, // Sulphur
    { 47, 2}, // Thuja Occ
    { 58, 1}, // Alumina
    {190, 1}, // Medorrhinum
    {205, 1}, // Psorinum
};

// 44. Hair thin
inline constexpr RemedyWeight kSymptom44[] = {
    {  2, 1}, // Arsenic Album
    {  5, 1}, // Antimonium Crud
    {  9, 1}, // Aurum Met
    { 13, 1}, // Borax
    { 14, 1}, // Baryta Carb
    { 15, 1}, // China Off
    { 17, 2}, // Caclarea Carb
    { 19, 1}, // Calcarea Phos
    { 22, 1}, // Ignatia Am
    { 24, 1}, // Ferrum Met
    { 25, 2}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 31, 2}, // Kali Carb
    { 32, 2}, // Lycopodium
    { 33, 2}, // Mercurius Sol
    { 36, 2}, // Natrum Mur
    { 38, 1}, // Natrum Carb
    { 39, 2}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 42, 2}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 2}, // Sepia
    { 45, 2}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 47, 2}, // Thuja Occ
    { 54, 1}, // Ammonium Carbonicum
    { 58, 1}, // Alumina
    {109, 1}, // Carboneum Vegetabilis
    {112, 1}, // Calcarea Sulphurica
    {114, 1}, // Causticum
    {125, 1}, // Conium Maculatum
    {142, 2}, // Fluoricum Acidum
    {159, 1}, // Kreosotum
    {169, 1}, // Kali Iodatum
    {170, 1}, // Kali Sulphuricum
    {174, 1}, // Lachesis
    {185, 1}, // Magnesia Carbonica
    {190, 1}, // Medorrhinum
    {192, 1}, // Mezereum
    {194, 1}, // Nux Vomica
    {198, 1}, // Nitricum Acidum
    {205, 1}, // Psorinum
    {207, 1}, // Petroleum
    {211, 2}, // Phosphoricum Acidum
    {229, 1}, // Sarsaparilla
    {231, 1}, // Sabina
    {243, 2}, // Selenium
    {244, 1}, // Secale Cor
    {245, 1}, // Stannum Metallicum
    {252, 1}, // Syphilinum
    {269, 1}, // Zincum Metallicum
};

// 45. Hypertension
inline constexpr RemedyWeight kSymptom45[] = {
    {  4, 1}, // Arnica Montana
    {  9, 1}, // Aurum Met
    { 12, 1}, // Belladonna
    { 14, 1}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 32, 1}, // Lycopodium
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 45, 1}, // Sulphur
    { 72, 1}, // Aurum Muriatum
    { 80, 1}, // Baryta Muriatica
    {106, 1}, // Cactus Grandflorus
    {131, 1}, // Digitalis Purpurea
    {149, 1}, // Glonoin
    {163, 1}, // Lithium Carb
    {174, 1}, // Lachesis
    {194, 1}, // Nux Vomica
    {213, 1}, // Plumbum Metallicum
    {234, 1}, // Sanguinaria Canadensis
    {260, 1}, // Veratrum Viride
};

// 46. Hyperthyroidism
inline constexpr RemedyWeight kSymptom46[] = {
    { 12, 1}, // Belladonna
    { 14, 1}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 24, 1}, // Ferrum Met
    { 26, 1}, // Hepar Sulphuris
    { 27, 2}, // Iodium
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 70, 1}, // Arsenicum Iodatum
    { 78, 1}, // Bromium
    { 98, 1}, // Calcarea Iodata
    {125, 1}, // Conium Maculatum
    {141, 1}, // Ferrum Iodatum
    {142, 1}, // Fluoricum Acidum
    {149, 1}, // Glonoin
    {169, 1}, // Kali Iodatum
    {174, 1}, // Lachesis
    {249, 2}, // Spongia Tosta
    {251, 1}, // Sulphur Iodatum
};

// 47. Hypoglycemic
inline constexpr RemedyWeight kSymptom47[] = {
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 22, 1}, // Ignatia Am
    { 27, 2}, // Iodium
    { 31, 1}, // Kali Carb
    { 32, 2}, // Lycopodium
    { 38, 1}, // Natrum Carb
    { 39, 2}, // Phosphorus
    { 44, 1}, // Sepia
    { 45, 2}, // Sulphur
    {205, 1}, // Psorinum
    {269, 1}, // Zincum Metallicum
};

// 48. Hypotension
inline constexpr RemedyWeight kSymptom48[] = {
    { 15, 2}, // China Off
    { 19, 1}, // Calcarea Phos
    { 24, 1}, // Ferrum Met
    { 36, 1}, // Natrum Mur
    { 44, 1}, // Sepia
    {109, 1}, // Carboneum Vegetabilis
    {148, 1}, // Gelsemium Sempervirens
    {211, 1}, // Phosphoricum Acidum
};

// 49. Hypothyroidism
inline constexpr RemedyWeight kSymptom49[] = {
    { 13, 1}, // Borax
    { 14, 2}, // Baryta Carb
    { 17, 2}, // Caclarea Carb
    { 19, 1}, // Calcarea Phos
    { 24, 1}, // Ferrum Met
    { 25, 2}, // Graphites
    { 27, 1}, // Iodium
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 36, 1}, // Natrum Mur
    { 40, 1}, // Pulsatilla
    { 42, 1}, // Silicea
    { 44, 2}, // Sepia
    { 45, 1}, // Sulphur
    { 58, 1}, // Alumina
    {114, 1}, // Causticum
};

// 50. Ignores his/her illness.
inline constexpr RemedyWeight kSymptom50[] = {
    {  3, 1}, // Apis Mel
    {  4, 1}, // Arnica Montana
    {152, 1}, // Hyocyamus Niger
    {200, 1}, // Opium
};

// 51. Incoordination of system
inline constexpr RemedyWeight kSymptom51[] = {
    {  7, 1}, // Argentium Nit
    { 58, 1}, // Alumina
    { 61, 2}, // Agaricus Muscarius
    {103, 1}, // Cocculus Indica
    {108, 1}, // Carboneum Sulphuratum
    {125, 1}, // Conium Maculatum
    {148, 2}, // Gelsemium Sempervirens
    {213, 1}, // Plumbum Metallicum
    {269, 1}, // Zincum Metallicum
};

// 52. Inferiority complex
inline constexpr RemedyWeight kSymptom52[] = {
    {  2, 1}, // Arsenic Album
    {  7, 1}, // Argentium Nit
    {  8, 2}, // Anacardium Orn
    {  9, 1}, // Aurum Met
    { 14, 2}, // Baryta Carb
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 22, 1}, // Ignatia Am
    { 25, 1}, // Graphites
    { 31, 1}, // Kali Carb
    { 32, 2}, // Lycopodium
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 58, 1}, // Alumina
    { 89, 1}, // Carcinosinum
    {103, 1}, // Cocculus Indica
    {114, 1}, // Causticum
    {148, 1}, // Gelsemium Sempervirens
    {172, 1}, // Lac Caninum
    {194, 1}, // Nux Vomica
    {205, 3}, // Psorinum
};

// 53. Inflammation chronic
inline constexpr RemedyWeight kSymptom53[] = {
    {  2, 1}, // Arsenic Album
    {  3, 1}, // Apis Mel
    {  9, 1}, // Aurum Met
    { 11, 1}, // Bryonia Alb
    { 17, 1}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 29, 1}, // Kali Bich
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 2}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    {109, 1}, // Carboneum Vegetabilis
    {112, 1}, // Calcarea Sulphurica
    {114, 1}, // Causticum
    {169, 1}, // Kali Iodatum
    {170, 1}, // Kali Sulphuricum
    {174, 1}, // Lachesis
    {198, 1}, // Nitricum Acidum
    {205, 1}, // Psorinum
};

// 54. Insanity history in family
inline constexpr RemedyWeight kSymptom54[] = {
    {  2, 1}, // Arsenic Album
    {  8, 1}, // Anacardium Orn
    {  9, 1}, // Aurum Met
    { 12, 1}, // Belladonna
    { 17, 1}, // Caclarea Carb
    { 18, 1}, // Chamomilla
    { 22, 1}, // Ignatia Am
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 61, 1}, // Agaricus Muscarius
    { 85, 1}, // Bufo Rana
    { 89, 1}, // Carcinosinum
    { 91, 1}, // Cannabis Indica
    { 95, 1}, // Cuprum Metallicum
    {152, 2}, // Hyocyamus Niger
    {174, 1}, // Lachesis
    {190, 1}, // Medorrhinum
    {194, 1}, // Nux Vomica
    {200, 1}, // Opium
    {205, 1}, // Psorinum
    {212, 1}, // Platinum Metallicum
    {244, 1}, // Secale Cor
    {252, 1}, // Syphilinum
    {257, 1}, // Tarentula Hispania
    {260, 1}, // Veratrum Viride
    {269, 1}, // Zincum Metallicum
};

// 55. Irritable
inline constexpr RemedyWeight kSymptom55[] = {
    {  2, 1}, // Arsenic Album
    {  5, 1}, // Antimonium Crud
    {  8, 1}, // Anacardium Orn
    {  9, 1}, // Aurum Met
    { 11, 1}, // Bryonia Alb
    { 12, 1}, // Belladonna
    { 13, 1}, // Borax
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 18, 2}, // Chamomilla
    { 22, 1}, // Ignatia Am
    { 25, 1}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 29, 1}, // Kali Bich
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 37, 1}, // Natrum Sulph
    { 38, 1}, // Natrum Carb
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 2}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 54, 1}, // Ammonium Carbonicum
    { 57, 1}, // Ambra Grisea
    { 58, 1}, // Alumina
    { 88, 1}, // Colchicum Autumnale
    {109, 1}, // Carboneum Vegetabilis
    {114, 1}, // Causticum
    {115, 1}, // Chelidonium Majus
    {174, 1}, // Lachesis
    {190, 1}, // Medorrhinum
    {192, 1}, // Mezereum
    {194, 2}, // Nux Vomica
    {198, 1}, // Nitricum Acidum
    {205, 1}, // Psorinum
    {207, 1}, // Petroleum
    {212, 1}, // Platinum Metallicum
    {269, 1}, // Zincum Metallicum
};

// 56. Intelligent but weak
inline constexpr RemedyWeight kSymptom56[] = {
    {  7, 1}, // Argentium Nit
    {  9, 1}, // Aurum Met
    { 17, 1}, // Caclarea Carb
    { 19, 2}, // Calcarea Phos
    { 22, 1}, // Ignatia Am
    { 30, 1}, // Kali Phos
    { 32, 1}, // Lycopodium
    { 36, 1}, // Natrum Mur
    { 39, 2}, // Phosphorus
    { 42, 2}, // Silicea
    { 46, 2}, // Tuberculinum
    { 89, 1}, // Carcinosinum
    {148, 1}, // Gelsemium Sempervirens
    {172, 1}, // Lac Caninum
    {211, 1}, // Phosphoricum Acidum
    {269, 1}, // Zincum Metallicum
};

// 57. Lean/thin constitution
inline constexpr RemedyWeight kSymptom57[] = {
    {  2, 1}, // Arsenic Album
    {  7, 1}, // Argentium Nit
    { 15, 1}, // China Off
    { 19, 1}, // Calcarea Phos
    { 22, 1}, // Ignatia Am
    { 27, 2}, // Iodium
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 36, 2}, // Natrum Mur
    { 39, 2}, // Phosphorus
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 2}, // Sulphur
    { 46, 2}, // Tuberculinum
    { 70, 1}, // Arsenicum Iodatum
    { 74, 1}, // Abrotanum
    { 98, 1}, // Calcarea Iodata
    {194, 1}, // Nux Vomica
    {198, 1}, // Nitricum Acidum
    {205, 1}, // Psorinum
    {211, 1}, // Phosphoricum Acidum
    {213, 1}, // Plumbum Metallicum
    {229, 1}, // Sarsaparilla
    {243, 1}, // Selenium
    {244, 1}, // Secale Cor
    {251, 1}, // Sulphur Iodatum
};

// 58. Losing flesh while eats good
inline constexpr RemedyWeight kSymptom58[] = {
    { 17, 1}, // Caclarea Carb
    { 27, 2}, // Iodium
    { 32, 1}, // Lycopodium
    { 36, 2}, // Natrum Mur
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 70, 1}, // Arsenicum Iodatum
    { 74, 1}, // Abrotanum
    {207, 1}, // Petroleum
};

// 59. Joint problems
inline constexpr RemedyWeight kSymptom59[] = {
    {  2, 1}, // Arsenic Album
    {  3, 1}, // Apis Mel
    {  4, 1}, // Arnica Montana
    { 11, 2}, // Bryonia Alb
    { 17, 1}, // Caclarea Carb
    { 19, 1}, // Calcarea Phos
    { 29, 1}, // Kali Bich
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 2}, // Rhus Tox
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 47, 1}, // Thuja Occ
    { 86, 1}, // Benzoic Acid
    { 88, 1}, // Colchicum Autumnale
    {114, 1}, // Causticum
    {130, 1}, // Dulcamara
    {147, 1}, // Guaiacum
    {163, 1}, // Lithium Carb
    {165, 1}, // Ledum Palustre
    {166, 1}, // Kalmia Latifolia
    {169, 1}, // Kali Iodatum
    {189, 1}, // Manganum
    {190, 1}, // Medorrhinum
    {194, 1}, // Nux Vomica
    {204, 1}, // Phytolacca Decandra
    {231, 1}, // Sabina
};

// 60. Malabsorption
inline constexpr RemedyWeight kSymptom60[] = {
    {  2, 1}, // Arsenic Album
    { 14, 1}, // Baryta Carb
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 19, 2}, // Calcarea Phos
    { 25, 1}, // Graphites
    { 27, 1}, // Iodium
    { 32, 1}, // Lycopodium
    { 36, 1}, // Natrum Mur
    { 42, 2}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 58, 1}, // Alumina
    { 74, 1}, // Abrotanum
    {109, 1}, // Carboneum Vegetabilis
    {185, 1}, // Magnesia Carbonica
    {194, 1}, // Nux Vomica
    {205, 1}, // Psorinum
    {211, 1}, // Phosphoricum Acidum
    {229, 1}, // Sarsaparilla
};

// 61. Mania
inline constexpr RemedyWeight kSymptom61[] = {
    {  1, 1}, // Aconite Nap
    {  2, 1}, // Arsenic Album
    {  8, 1}, // Anacardium Orn
    {  9, 1}, // Aurum Met
    { 11, 1}, // Bryonia Alb
    { 12, 2}, // Belladonna
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 18, 1}, // Chamomilla
    { 22, 1}, // Ignatia Am
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 39, 1}, // Phosphorus
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 61, 1}, // Agaricus Muscarius
    { 91, 1}, // Cannabis Indica
    { 95, 1}, // Cuprum Metallicum
    {149, 1}, // Glonoin
    {152, 2}, // Hyocyamus Niger
    {174, 1}, // Lachesis
    {184, 1}, // Moschus
    {194, 1}, // Nux Vomica
    {200, 1}, // Opium
    {212, 1}, // Platinum Metallicum
    {244, 1}, // Secale Cor
    {257, 2}, // Tarentula Hispania
    {260, 1}, // Veratrum Viride
    {269, 1}, // Zincum Metallicum
};

// 62. Melancholia
inline constexpr RemedyWeight kSymptom62[] = {
    {  2, 1}, // Arsenic Album
    {  9, 2}, // Aurum Met
    { 17, 1}, // Caclarea Carb
    { 22, 1}, // Ignatia Am
    { 30, 1}, // Kali Phos
    { 36, 2}, // Natrum Mur
    { 40, 1}, // Pulsatilla
    { 44, 1}, // Sepia
    {114, 1}, // Causticum
    {125, 1}, // Conium Maculatum
    {126, 1}, // Cyclamen Europaeum
    {148, 1}, // Gelsemium Sempervirens
    {174, 1}, // Lachesis
    {205, 1}, // Psorinum
    {212, 1}, // Platinum Metallicum
};

// 63. Metallic taste in mouth
inline constexpr RemedyWeight kSymptom63[] = {
    {  2, 1}, // Arsenic Album
    {  7, 1}, // Argentium Nit
    { 17, 1}, // Caclarea Carb
    { 22, 1}, // Ignatia Am
    { 29, 1}, // Kali Bich
    { 33, 2}, // Mercurius Sol
    { 38, 1}, // Natrum Carb
    { 41, 1}, // Rhus Tox
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 95, 2}, // Cuprum Metallicum
    {103, 1}, // Cocculus Indica
    {174, 1}, // Lachesis
    {191, 1}, // Mercurius Corrosivus
    {194, 1}, // Nux Vomica
    {213, 1}, // Plumbum Metallicum
    {235, 1}, // Senega
    {269, 1}, // Zincum Metallicum
};

// 64. Mischievous
inline constexpr RemedyWeight kSymptom64[] = {
    {  8, 1}, // Anacardium Orn
    { 46, 1}, // Tuberculinum
    { 85, 1}, // Bufo Rana
    {152, 1}, // Hyocyamus Niger
    {174, 1}, // Lachesis
    {257, 2}, // Tarentula Hispania
};

// 65. Musty/fishy taste
inline constexpr RemedyWeight kSymptom65[] = {
    {165, 1}, // Ledum Palustre
    {190, 1}, // Medorrhinum
};

// 66. Nail thin
inline constexpr RemedyWeight kSymptom66[] = {
    { 25, 1}, // Graphites
    { 42, 2}, // Silicea
    { 47, 1}, // Thuja Occ
    {142, 1}, // Fluoricum Acidum
};

// 67. Nails with white specks
inline constexpr RemedyWeight kSymptom67[] = {
    { 42, 2}, // Silicea
    { 44, 1}, // Sepia
    { 58, 1}, // Alumina
    {198, 1}, // Nitricum Acidum
};

// 68. Nervous
inline constexpr RemedyWeight kSymptom68[] = {
    {  1, 1}, // Aconite Nap
    {  7, 2}, // Argentium Nit
    {  8, 1}, // Anacardium Orn
    {  9, 1}, // Aurum Met
    { 18, 1}, // Chamomilla
    { 22, 2}, // Ignatia Am
    { 30, 1}, // Kali Phos
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 52, 1}, // Asafoetida
    { 57, 1}, // Ambra Grisea
    { 61, 1}, // Agaricus Muscarius
    { 95, 1}, // Cuprum Metallicum
    {103, 1}, // Cocculus Indica
    {114, 1}, // Causticum
    {148, 2}, // Gelsemium Sempervirens
    {184, 1}, // Moschus
    {194, 1}, // Nux Vomica
    {257, 1}, // Tarentula Hispania
    {269, 1}, // Zincum Metallicum
};

// 69. Neuralgic pains
inline constexpr RemedyWeight kSymptom69[] = {
    {  1, 1}, // Aconite Nap
    {  2, 2}, // Arsenic Album
    { 12, 2}, // Belladonna
    { 18, 1}, // Chamomilla
    { 39, 1}, // Phosphorus
    {114, 1}, // Causticum
    {119, 1}, // Chininum Sulphuricum
    {166, 2}, // Kalmia Latifolia
    {192, 2}, // Mezereum
    {212, 1}, // Platinum Metallicum
    {234, 1}, // Sanguinaria Canadensis
    {245, 1}, // Stannum Metallicum
};

// 70. Nightly sweat
inline constexpr RemedyWeight kSymptom70[] = {
    {  2, 1}, // Arsenic Album
    {  6, 1}, // Antimonium Tart
    { 11, 1}, // Bryonia Alb
    { 14, 1}, // Baryta Carb
    { 15, 2}, // China Off
    { 17, 2}, // Caclarea Carb
    { 18, 1}, // Chamomilla
    { 24, 1}, // Ferrum Met
    { 25, 1}, // Graphites
    { 26, 2}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 2}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 2}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 2}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 2}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 60, 1}, // Acetic Acid
    { 70, 1}, // Arsenicum Iodatum
    { 98, 1}, // Calcarea Iodata
    {109, 1}, // Carboneum Vegetabilis
    {112, 1}, // Calcarea Sulphurica
    {114, 1}, // Causticum
    {118, 1}, // Chininum Arsenicosum
    {119, 1}, // Chininum Sulphuricum
    {125, 1}, // Conium Maculatum
    {159, 1}, // Kreosotum
    {169, 1}, // Kali Iodatum
    {174, 1}, // Lachesis
    {189, 1}, // Manganum
    {192, 1}, // Mezereum
    {193, 1}, // Muriaticum Acidum
    {198, 1}, // Nitricum Acidum
    {204, 1}, // Phytolacca Decandra
    {205, 1}, // Psorinum
    {211, 2}, // Phosphoricum Acidum
    {230, 1}, // Sulphuricum Acidum
    {234, 1}, // Sanguinaria Canadensis
    {244, 1}, // Secale Cor
    {245, 1}, // Stannum Metallicum
};

// 71. Obstinate
inline constexpr RemedyWeight kSymptom71[] = {
    {  4, 1}, // Arnica Montana
    {  8, 1}, // Anacardium Orn
    { 12, 1}, // Belladonna
    { 17, 1}, // Caclarea Carb
    { 18, 2}, // Chamomilla
    { 22, 1}, // Ignatia Am
    { 26, 1}, // Hepar Sulphuris
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 38, 1}, // Natrum Carb
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    {114, 1}, // Causticum
    {127, 1}, // Capsicum
    {174, 1}, // Lachesis
    {194, 1}, // Nux Vomica
    {198, 1}, // Nitricum Acidum
    {257, 1}, // Tarentula Hispania
};

// 72. Obsessive Compulsive Disorder
inline constexpr RemedyWeight kSymptom72[] = {
    {  2, 2}, // Arsenic Album
    {  7, 1}, // Argentium Nit
    {  8, 1}, // Anacardium Orn
    { 36, 1}, // Natrum Mur
    { 40, 1}, // Pulsatilla
    { 42, 1}, // Silicea
    { 47, 1}, // Thuja Occ
    { 89, 1}, // Carcinosinum
    {172, 1}, // Lac Caninum
    {190, 1}, // Medorrhinum
    {194, 1}, // Nux Vomica
    {252, 2}, // Syphilinum
};

// 73. Oily skin
inline constexpr RemedyWeight kSymptom73[] = {
    { 11, 1}, // Bryonia Alb
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 2}, // Natrum Mur
    { 37, 1}, // Natrum Sulph
    { 42, 1}, // Silicea
    { 45, 1}, // Sulphur
    { 47, 2}, // Thuja Occ
    {185, 1}, // Magnesia Carbonica
    {190, 1}, // Medorrhinum
    {205, 1}, // Psorinum
    {213, 1}, // Plumbum Metallicum
    {243, 1}, // Selenium
};

// 74. Perfectionist
inline constexpr RemedyWeight kSymptom74[] = {
    {  2, 1}, // Arsenic Album
    { 42, 1}, // Silicea
    { 89, 1}, // Carcinosinum
    {194, 1}, // Nux Vomica
};

// 75. Peristaltic sluggishness
inline constexpr RemedyWeight kSymptom75[] = {
    { 11, 1}, // Bryonia Alb
    { 25, 1}, // Graphites
    { 32, 1}, // Lycopodium
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 58, 2}, // Alumina
    {194, 1}, // Nux Vomica
    {200, 1}, // Opium
    {213, 1}, // Plumbum Metallicum
};

// 76. Poor metabolism
inline constexpr RemedyWeight kSymptom76[] = {
    {  2, 1}, // Arsenic Album
    {  5, 1}, // Antimonium Crud
    {  9, 1}, // Aurum Met
    { 14, 1}, // Baryta Carb
    { 15, 1}, // China Off
    { 17, 2}, // Caclarea Carb
    { 19, 1}, // Calcarea Phos
    { 24, 1}, // Ferrum Met
    { 25, 1}, // Graphites
    { 27, 1}, // Iodium
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 37, 1}, // Natrum Sulph
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 54, 1}, // Ammonium Carbonicum
    { 58, 1}, // Alumina
    { 74, 1}, // Abrotanum
    { 95, 1}, // Cuprum Metallicum
    { 96, 1}, // Calcarea Arsenica
    {109, 1}, // Carboneum Vegetabilis
    {114, 1}, // Causticum
    {125, 1}, // Conium Maculatum
    {127, 1}, // Capsicum
    {156, 1}, // Helonias Dioica
    {174, 1}, // Lachesis
    {185, 1}, // Magnesia Carbonica
    {192, 1}, // Mezereum
    {194, 1}, // Nux Vomica
    {205, 1}, // Psorinum
    {207, 1}, // Petroleum
    {213, 1}, // Plumbum Metallicum
    {229, 1}, // Sarsaparilla
    {244, 1}, // Secale Cor
    {269, 1}, // Zincum Metallicum
};

// 77. Prostate problems
inline constexpr RemedyWeight kSymptom77[] = {
    { 14, 1}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 26, 1}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 29, 1}, // Kali Bich
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 40, 1}, // Pulsatilla
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 47, 2}, // Thuja Occ
    { 91, 1}, // Cannabis Indica
    { 99, 1}, // Chimaphila Umbellata
    {114, 1}, // Causticum
    {125, 2}, // Conium Maculatum
    {131, 1}, // Digitalis Purpurea
    {198, 1}, // Nitricum Acidum
    {243, 1}, // Selenium
};

// 78. Pus/blood from ulcer
inline constexpr RemedyWeight kSymptom78[] = {
    {  2, 2}, // Arsenic Album
    {  9, 1}, // Aurum Met
    { 17, 1}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 26, 2}, // Hepar Sulphuris
    { 29, 1}, // Kali Bich
    { 32, 1}, // Lycopodium
    { 33, 2}, // Mercurius Sol
    { 39, 1}, // Phosphorus
    { 42, 2}, // Silicea
    { 45, 1}, // Sulphur
    { 52, 1}, // Asafoetida
    { 79, 1}, // Baptisia Tinctoria
    {109, 1}, // Carboneum Vegetabilis
    {112, 1}, // Calcarea Sulphurica
    {124, 1}, // Crotalus Horridus
    {159, 1}, // Kreosotum
    {174, 1}, // Lachesis
    {192, 1}, // Mezereum
    {193, 1}, // Muriaticum Acidum
    {198, 2}, // Nitricum Acidum
    {204, 1}, // Phytolacca Decandra
    {205, 1}, // Psorinum
    {218, 1}, // Pyrogenium
    {230, 1}, // Sulphuricum Acidum
    {244, 1}, // Secale Cor
};

// 79. Reaction very quick
inline constexpr RemedyWeight kSymptom79[] = {
    { 22, 1}, // Ignatia Am
    { 39, 1}, // Phosphorus
    { 46, 1}, // Tuberculinum
    {194, 1}, // Nux Vomica
};

// 80. Recovery slow
inline constexpr RemedyWeight kSymptom80[] = {
    {  2, 1}, // Arsenic Album
    {  4, 1}, // Arnica Montana
    { 15, 2}, // China Off
    { 17, 1}, // Caclarea Carb
    { 19, 1}, // Calcarea Phos
    { 24, 1}, // Ferrum Met
    { 26, 1}, // Hepar Sulphuris
    { 30, 1}, // Kali Phos
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 36, 1}, // Natrum Mur
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 74, 1}, // Abrotanum
    {103, 1}, // Cocculus Indica
    {109, 2}, // Carboneum Vegetabilis
    {125, 1}, // Conium Maculatum
    {148, 1}, // Gelsemium Sempervirens
    {175, 1}, // Laurocerasus
    {194, 1}, // Nux Vomica
    {200, 1}, // Opium
    {205, 2}, // Psorinum
    {211, 1}, // Phosphoricum Acidum
    {230, 1}, // Sulphuricum Acidum
    {243, 1}, // Selenium
    {269, 1}, // Zincum Metallicum
};

// 81. Redness of membranes
inline constexpr RemedyWeight kSymptom81[] = {
    {  1, 1}, // Aconite Nap
    {  2, 1}, // Arsenic Album
    {  3, 2}, // Apis Mel
    { 10, 1}, // Allium Cepa
    { 12, 2}, // Belladonna
    { 29, 1}, // Kali Bich
    { 33, 1}, // Mercurius Sol
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 45, 2}, // Sulphur
    { 68, 1}, // Arum Triphyllum
    {127, 1}, // Capsicum
    {138, 1}, // Euphrasia Officinalis
    {174, 1}, // Lachesis
    {198, 1}, // Nitricum Acidum
};

// 82. Respiratory problems
inline constexpr RemedyWeight kSymptom82[] = {
    {  1, 1}, // Aconite Nap
    {  2, 2}, // Arsenic Album
    {  6, 2}, // Antimonium Tart
    { 10, 1}, // Allium Cepa
    { 11, 2}, // Bryonia Alb
    { 12, 1}, // Belladonna
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 22, 1}, // Ignatia Am
    { 23, 1}, // Ferrum Phos
    { 25, 1}, // Graphites
    { 26, 2}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 28, 2}, // Ipecac
    { 29, 1}, // Kali Bich
    { 31, 2}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 37, 1}, // Natrum Sulph
    { 39, 2}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 54, 1}, // Ammonium Carbonicum
    { 57, 1}, // Ambra Grisea
    { 68, 1}, // Arum Triphyllum
    { 70, 1}, // Arsenicum Iodatum
    { 78, 1}, // Bromium
    { 95, 1}, // Cuprum Metallicum
    {109, 1}, // Carboneum Vegetabilis
    {114, 1}, // Causticum
    {115, 1}, // Chelidonium Majus
    {125, 1}, // Conium Maculatum
    {130, 1}, // Dulcamara
    {138, 1}, // Euphrasia Officinalis
    {152, 1}, // Hyocyamus Niger
    {162, 1}, // Lobelia Inflata
    {169, 1}, // Kali Iodatum
    {170, 1}, // Kali Sulphuricum
    {174, 1}, // Lachesis
    {175, 1}, // Laurocerasus
    {184, 1}, // Moschus
    {190, 1}, // Medorrhinum
    {194, 1}, // Nux Vomica
    {205, 1}, // Psorinum
    {234, 1}, // Sanguinaria Canadensis
    {235, 1}, // Senega
    {245, 2}, // Stannum Metallicum
    {249, 2}, // Spongia Tosta
    {251, 1}, // Sulphur Iodatum
    {268, 1}, // Cistus Canadensis
};

// 83. Restless
inline constexpr RemedyWeight kSymptom83[] = {
    {  2, 2}, // Arsenic Album
    {  3, 1}, // Apis Mel
    {  5, 1}, // Antimonium Crud
    {  7, 1}, // Argentium Nit
    {  8, 1}, // Anacardium Orn
    {  9, 1}, // Aurum Met
    { 11, 1}, // Bryonia Alb
    { 12, 1}, // Belladonna
    { 13, 1}, // Borax
    { 14, 1}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 18, 1}, // Chamomilla
    { 19, 1}, // Calcarea Phos
    { 23, 1}, // Ferrum Phos
    { 24, 1}, // Ferrum Met
    { 25, 1}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 29, 1}, // Kali Bich
    { 30, 1}, // Kali Phos
    { 31, 1}, // Kali Carb
    { 32, 2}, // Lycopodium
    { 33, 2}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 37, 1}, // Natrum Sulph
    { 38, 1}, // Natrum Carb
    { 39, 1}, // Phosphorus
    { 40, 2}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 43, 1}, // Staphasagria
    { 44, 2}, // Sepia
    { 45, 1}, // Sulphur
    { 47, 1}, // Thuja Occ
    { 52, 1}, // Asafoetida
    { 54, 1}, // Ammonium Carbonicum
    { 57, 1}, // Ambra Grisea
    { 58, 1}, // Alumina
    { 61, 1}, // Agaricus Muscarius
    { 66, 1}, // Asterias Rubens
    { 67, 1}, // Argentum Metallicum
    { 68, 1}, // Arum Triphyllum
    { 69, 1}, // Aurum Iodatum
    { 70, 2}, // Arsenicum Iodatum
    { 72, 1}, // Aurum Muriatum
    { 74, 1}, // Abrotanum
    { 79, 1}, // Baptisia Tinctoria
    { 87, 1}, // Clematis Erecta
    { 95, 1}, // Cuprum Metallicum
    {103, 1}, // Cocculus Indica
    {107, 1}, // Carboneum Animalis
    {109, 1}, // Carboneum Vegetabilis
    {112, 1}, // Calcarea Sulphurica
    {114, 1}, // Causticum
    {125, 1}, // Conium Maculatum
    {127, 1}, // Capsicum
    {130, 1}, // Dulcamara
    {131, 1}, // Digitalis Purpurea
    {142, 1}, // Fluoricum Acidum
    {147, 1}, // Guaiacum
    {159, 1}, // Kreosotum
    {165, 1}, // Ledum Palustre
    {166, 1}, // Kalmia Latifolia
    {168, 1}, // Kali Arsenicosum
    {169, 1}, // Kali Iodatum
    {170, 1}, // Kali Sulphuricum
    {172, 1}, // Lac Caninum
    {174, 1}, // Lachesis
    {185, 1}, // Magnesia Carbonica
    {186, 1}, // Magnesia Muriatica
    {189, 1}, // Manganum
    {190, 1}, // Medorrhinum
    {191, 1}, // Mercurius Corrosivus
    {192, 1}, // Mezereum
    {193, 1}, // Muriaticum Acidum
    {198, 1}, // Nitricum Acidum
    {204, 1}, // Phytolacca Decandra
    {205, 1}, // Psorinum
    {207, 1}, // Petroleum
    {211, 1}, // Phosphoricum Acidum
    {212, 1}, // Platinum Metallicum
    {213, 1}, // Plumbum Metallicum
    {230, 1}, // Sulphuricum Acidum
    {231, 1}, // Sabina
    {244, 1}, // Secale Cor
    {245, 1}, // Stannum Metallicum
    {257, 1}, // Tarentula Hispania
    {267, 1}, // Aloe Soc
    {268, 1}, // Cistus Canadensis
    {269, 1}, // Zincum Metallicum
};

// 84. Ricket
inline constexpr RemedyWeight kSymptom84[] = {
    {  9, 1}, // Aurum Met
    { 14, 1}, // Baryta Carb
    { 17, 2}, // Caclarea Carb
    { 19, 2}, // Calcarea Phos
    { 26, 1}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 2}, // Phosphorus
    { 42, 2}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 52, 1}, // Asafoetida
    { 74, 1}, // Abrotanum
    { 97, 1}, // Calcarea Fluorata
    {142, 1}, // Fluoricum Acidum
    {192, 1}, // Mezereum
    {198, 1}, // Nitricum Acidum
    {205, 1}, // Psorinum
    {211, 1}, // Phosphoricum Acidum
    {251, 1}, // Sulphur Iodatum
};

// 85. Ringworm
inline constexpr RemedyWeight kSymptom85[] = {
    {  2, 1}, // Arsenic Album
    {  5, 1}, // Antimonium Crud
    {  8, 1}, // Anacardium Orn
    { 14, 1}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 25, 2}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 38, 1}, // Natrum Carb
    { 39, 1}, // Phosphorus
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 44, 2}, // Sepia
    { 45, 2}, // Sulphur
    { 46, 2}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 98, 1}, // Calcarea Iodata
    {130, 1}, // Dulcamara
    {170, 1}, // Kali Sulphuricum
    {192, 1}, // Mezereum
    {194, 1}, // Nux Vomica
    {204, 1}, // Phytolacca Decandra
    {205, 1}, // Psorinum
};

// 86. Selfish
inline constexpr RemedyWeight kSymptom86[] = {
    { 32, 1}, // Lycopodium
    { 40, 1}, // Pulsatilla
    { 45, 2}, // Sulphur
    {174, 1}, // Lachesis
    {190, 1}, // Medorrhinum
    {212, 1}, // Platinum Metallicum
};

// 87. Skin bluish
inline constexpr RemedyWeight kSymptom87[] = {
    {  2, 1}, // Arsenic Album
    {  4, 1}, // Arnica Montana
    {  6, 1}, // Antimonium Tart
    {  9, 1}, // Aurum Met
    { 12, 1}, // Belladonna
    { 24, 1}, // Ferrum Met
    { 28, 1}, // Ipecac
    { 31, 1}, // Kali Carb
    { 33, 1}, // Mercurius Sol
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 47, 1}, // Thuja Occ
    { 75, 1}, // Bismuthum Oxidum
    { 79, 1}, // Baptisia Tinctoria
    { 95, 1}, // Cuprum Metallicum
    {106, 1}, // Cactus Grandflorus
    {109, 2}, // Carboneum Vegetabilis
    {118, 1}, // Chininum Arsenicosum
    {124, 1}, // Crotalus Horridus
    {125, 1}, // Conium Maculatum
    {131, 1}, // Digitalis Purpurea
    {174, 2}, // Lachesis
    {175, 1}, // Laurocerasus
    {193, 1}, // Muriaticum Acidum
    {194, 1}, // Nux Vomica
    {200, 1}, // Opium
    {230, 1}, // Sulphuricum Acidum
    {244, 1}, // Secale Cor
    {260, 1}, // Veratrum Viride
    {269, 1}, // Zincum Metallicum
};

// 88. Skin color reddish
inline constexpr RemedyWeight kSymptom88[] = {
    {  1, 1}, // Aconite Nap
    {  3, 1}, // Apis Mel
    { 11, 1}, // Bryonia Alb
    { 12, 2}, // Belladonna
    { 24, 1}, // Ferrum Met
    { 33, 1}, // Mercurius Sol
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 45, 2}, // Sulphur
    {127, 1}, // Capsicum
    {149, 1}, // Glonoin
    {174, 1}, // Lachesis
    {200, 1}, // Opium
    {234, 1}, // Sanguinaria Canadensis
};

// 89. Skin discharge yellowish
inline constexpr RemedyWeight kSymptom89[] = {
    {  2, 1}, // Arsenic Album
    {  5, 1}, // Antimonium Crud
    { 14, 1}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 29, 1}, // Kali Bich
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 37, 1}, // Natrum Sulph
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 47, 1}, // Thuja Occ
    {112, 2}, // Calcarea Sulphurica
    {114, 1}, // Causticum
    {130, 1}, // Dulcamara
    {153, 1}, // Hydrastis Canadensis
    {159, 1}, // Kreosotum
    {170, 2}, // Kali Sulphuricum
    {174, 1}, // Lachesis
    {190, 1}, // Medorrhinum
    {192, 1}, // Mezereum
    {198, 1}, // Nitricum Acidum
    {205, 1}, // Psorinum
    {207, 1}, // Petroleum
    {229, 1}, // Sarsaparilla
    {268, 1}, // Cistus Canadensis
};

// 90. Skin problems
inline constexpr RemedyWeight kSymptom90[] = {
    {  2, 2}, // Arsenic Album
    {  3, 1}, // Apis Mel
    {  5, 1}, // Antimonium Crud
    {  8, 1}, // Anacardium Orn
    {  9, 1}, // Aurum Met
    { 11, 1}, // Bryonia Alb
    { 12, 1}, // Belladonna
    { 13, 1}, // Borax
    { 14, 1}, // Baryta Carb
    { 17, 2}, // Caclarea Carb
    { 25, 2}, // Graphites
    { 26, 2}, // Hepar Sulphuris
    { 29, 1}, // Kali Bich
    { 32, 2}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 2}, // Rhus Tox
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 2}, // Sepia
    { 45, 2}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 58, 1}, // Alumina
    { 70, 1}, // Arsenicum Iodatum
    { 87, 1}, // Clematis Erecta
    {109, 1}, // Carboneum Vegetabilis
    {112, 1}, // Calcarea Sulphurica
    {114, 1}, // Causticum
    {124, 1}, // Crotalus Horridus
    {130, 1}, // Dulcamara
    {142, 1}, // Fluoricum Acidum
    {159, 1}, // Kreosotum
    {168, 1}, // Kali Arsenicosum
    {170, 1}, // Kali Sulphuricum
    {174, 1}, // Lachesis
    {190, 1}, // Medorrhinum
    {192, 2}, // Mezereum
    {194, 1}, // Nux Vomica
    {198, 1}, // Nitricum Acidum
    {205, 2}, // Psorinum
    {207, 2}, // Petroleum
    {229, 1}, // Sarsaparilla
    {243, 1}, // Selenium
    {251, 1}, // Sulphur Iodatum
    {268, 1}, // Cistus Canadensis
    {269, 1}, // Zincum Metallicum
};

// 91. Slow in reaction
inline constexpr RemedyWeight kSymptom91[] = {
    { 14, 1}, // Baryta Carb
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 32, 1}, // Lycopodium
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 44, 1}, // Sepia
    { 58, 1}, // Alumina
    {103, 1}, // Cocculus Indica
    {109, 1}, // Carboneum Vegetabilis
    {114, 1}, // Causticum
    {125, 1}, // Conium Maculatum
    {148, 1}, // Gelsemium Sempervirens
    {195, 1}, // Nux Moshata
    {200, 1}, // Opium
    {211, 1}, // Phosphoricum Acidum
    {213, 1}, // Plumbum Metallicum
    {269, 1}, // Zincum Metallicum
};

// 92. Suicide, history in family
inline constexpr RemedyWeight kSymptom92[] = {
    {  2, 2}, // Arsenic Album
    {  5, 1}, // Antimonium Crud
    {  9, 2}, // Aurum Met
    { 12, 1}, // Belladonna
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 22, 1}, // Ignatia Am
    { 26, 1}, // Hepar Sulphuris
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 37, 2}, // Natrum Sulph
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 72, 1}, // Aurum Muriatum
    { 89, 1}, // Carcinosinum
    {114, 1}, // Causticum
    {152, 1}, // Hyocyamus Niger
    {174, 1}, // Lachesis
    {194, 1}, // Nux Vomica
    {198, 2}, // Nitricum Acidum
    {205, 2}, // Psorinum
    {213, 1}, // Plumbum Metallicum
    {244, 1}, // Secale Cor
    {252, 2}, // Syphilinum
    {257, 1}, // Tarentula Hispania
    {269, 1}, // Zincum Metallicum
};

// 93. Syphilis, history in family
inline constexpr RemedyWeight kSymptom93[] = {
    {  9, 2}, // Aurum Met
    { 26, 1}, // Hepar Sulphuris
    { 33, 2}, // Mercurius Sol
    { 42, 1}, // Silicea
    { 47, 1}, // Thuja Occ
    { 52, 1}, // Asafoetida
    { 69, 1}, // Aurum Iodatum
    { 72, 1}, // Aurum Muriatum
    { 98, 1}, // Calcarea Iodata
    {142, 1}, // Fluoricum Acidum
    {169, 2}, // Kali Iodatum
    {174, 1}, // Lachesis
    {191, 1}, // Mercurius Corrosivus
    {192, 1}, // Mezereum
    {198, 2}, // Nitricum Acidum
    {204, 1}, // Phytolacca Decandra
    {229, 1}, // Sarsaparilla
    {252, 2}, // Syphilinum
};

// 94. Suspicious
inline constexpr RemedyWeight kSymptom94[] = {
    {  2, 2}, // Arsenic Album
    {  8, 2}, // Anacardium Orn
    {  9, 1}, // Aurum Met
    { 12, 1}, // Belladonna
    { 14, 1}, // Baryta Carb
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 2}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 47, 1}, // Thuja Occ
    { 91, 1}, // Cannabis Indica
    {114, 1}, // Causticum
    {152, 2}, // Hyocyamus Niger
    {174, 2}, // Lachesis
    {194, 1}, // Nux Vomica
    {200, 1}, // Opium
};

// 95. Suppressed anger
inline constexpr RemedyWeight kSymptom95[] = {
    {  1, 1}, // Aconite Nap
    {  2, 1}, // Arsenic Album
    {  8, 1}, // Anacardium Orn
    {  9, 1}, // Aurum Met
    { 11, 1}, // Bryonia Alb
    { 12, 1}, // Belladonna
    { 15, 1}, // China Off
    { 18, 1}, // Chamomilla
    { 19, 1}, // Calcarea Phos
    { 22, 2}, // Ignatia Am
    { 28, 1}, // Ipecac
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 2}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 42, 1}, // Silicea
    { 43, 2}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 58, 1}, // Alumina
    { 88, 1}, // Colchicum Autumnale
    { 89, 1}, // Carcinosinum
    {103, 1}, // Cocculus Indica
    {114, 1}, // Causticum
    {152, 1}, // Hyocyamus Niger
    {174, 1}, // Lachesis
    {185, 1}, // Magnesia Carbonica
    {186, 1}, // Magnesia Muriatica
    {194, 1}, // Nux Vomica
    {195, 1}, // Nux Moshata
    {200, 1}, // Opium
    {207, 1}, // Petroleum
    {212, 1}, // Platinum Metallicum
    {257, 1}, // Tarentula Hispania
    {269, 1}, // Zincum Metallicum
};

// 96. Sweat copious
inline constexpr RemedyWeight kSymptom96[] = {
    {  1, 1}, // Aconite Nap
    {  2, 1}, // Arsenic Album
    {  6, 1}, // Antimonium Tart
    { 11, 1}, // Bryonia Alb
    { 12, 1}, // Belladonna
    { 15, 1}, // China Off
    { 17, 2}, // Caclarea Carb
    { 18, 1}, // Chamomilla
    { 24, 1}, // Ferrum Met
    { 25, 1}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 2}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 42, 2}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    {109, 1}, // Carboneum Vegetabilis
    {112, 1}, // Calcarea Sulphurica
    {114, 1}, // Causticum
    {119, 1}, // Chininum Sulphuricum
    {125, 1}, // Conium Maculatum
    {169, 1}, // Kali Iodatum
    {185, 1}, // Magnesia Carbonica
    {194, 1}, // Nux Vomica
    {198, 1}, // Nitricum Acidum
    {200, 1}, // Opium
    {205, 1}, // Psorinum
    {211, 1}, // Phosphoricum Acidum
    {230, 1}, // Sulphuricum Acidum
    {244, 1}, // Secale Cor
    {260, 1}, // Veratrum Viride
};

// 97. Symptoms changeable
inline constexpr RemedyWeight kSymptom97[] = {
    {  2, 1}, // Arsenic Album
    { 22, 2}, // Ignatia Am
    { 29, 2}, // Kali Bich
    { 32, 1}, // Lycopodium
    { 36, 1}, // Natrum Mur
    { 40, 2}, // Pulsatilla
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 2}, // Tuberculinum
    { 83, 1}, // Berberis Vulgaris
    {126, 1}, // Cyclamen Europaeum
    {170, 1}, // Kali Sulphuricum
    {172, 2}, // Lac Caninum
    {189, 1}, // Manganum
    {204, 1}, // Phytolacca Decandra
    {234, 1}, // Sanguinaria Canadensis
};

// 98. Timid
inline constexpr RemedyWeight kSymptom98[] = {
    {  1, 1}, // Aconite Nap
    {  2, 1}, // Arsenic Album
    {  7, 1}, // Argentium Nit
    {  8, 1}, // Anacardium Orn
    {  9, 1}, // Aurum Met
    { 12, 1}, // Belladonna
    { 13, 1}, // Borax
    { 14, 2}, // Baryta Carb
    { 17, 1}, // Caclarea Carb
    { 22, 1}, // Ignatia Am
    { 25, 1}, // Graphites
    { 30, 1}, // Kali Phos
    { 31, 1}, // Kali Carb
    { 32, 2}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 38, 1}, // Natrum Carb
    { 39, 1}, // Phosphorus
    { 40, 2}, // Pulsatilla
    { 42, 2}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    {103, 1}, // Cocculus Indica
    {109, 1}, // Carboneum Vegetabilis
    {114, 1}, // Causticum
    {125, 1}, // Conium Maculatum
    {148, 1}, // Gelsemium Sempervirens
    {152, 1}, // Hyocyamus Niger
    {172, 1}, // Lac Caninum
    {194, 1}, // Nux Vomica
    {200, 1}, // Opium
};

// 99. Tuberculosis, history in family
inline constexpr RemedyWeight kSymptom99[] = {
    {  2, 1}, // Arsenic Album
    { 11, 1}, // Bryonia Alb
    { 14, 1}, // Baryta Carb
    { 17, 2}, // Caclarea Carb
    { 19, 1}, // Calcarea Phos
    { 24, 1}, // Ferrum Met
    { 26, 1}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 39, 2}, // Phosphorus
    { 42, 2}, // Silicea
    { 45, 1}, // Sulphur
    { 46, 2}, // Tuberculinum
    { 70, 1}, // Arsenicum Iodatum
    { 98, 1}, // Calcarea Iodata
    {109, 1}, // Carboneum Vegetabilis
    {159, 1}, // Kreosotum
    {174, 1}, // Lachesis
    {198, 1}, // Nitricum Acidum
    {205, 1}, // Psorinum
    {234, 1}, // Sanguinaria Canadensis
    {235, 1}, // Senega
    {245, 1}, // Stannum Metallicum
    {249, 1}, // Spongia Tosta
    {251, 1}, // Sulphur Iodatum
};

// 100. Tumor
inline constexpr RemedyWeight kSymptom100[] = {
    {  2, 1}, // Arsenic Album
    {  9, 1}, // Aurum Met
    { 14, 1}, // Baryta Carb
    { 17, 2}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 27, 1}, // Iodium
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 42, 2}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 47, 2}, // Thuja Occ
    { 70, 1}, // Arsenicum Iodatum
    { 72, 1}, // Aurum Muriatum
    { 78, 1}, // Bromium
    { 85, 1}, // Bufo Rana
    { 89, 1}, // Carcinosinum
    { 97, 2}, // Calcarea Fluorata
    { 98, 1}, // Calcarea Iodata
    {107, 2}, // Carboneum Animalis
    {125, 2}, // Conium Maculatum
    {153, 1}, // Hydrastis Canadensis
    {169, 1}, // Kali Iodatum
    {174, 1}, // Lachesis
    {204, 2}, // Phytolacca Decandra
    {205, 1}, // Psorinum
    {251, 1}, // Sulphur Iodatum
    {268, 1}, // Cistus Canadensis
};

// 101. Ulceration
inline constexpr RemedyWeight kSymptom101[] = {
    {  2, 2}, // Arsenic Album
    {  9, 2}, // Aurum Met
    { 13, 1}, // Borax
    { 17, 1}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 26, 2}, // Hepar Sulphuris
    { 29, 2}, // Kali Bich
    { 32, 1}, // Lycopodium
    { 33, 2}, // Mercurius Sol
    { 39, 1}, // Phosphorus
    { 41, 1}, // Rhus Tox
    { 42, 2}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 47, 1}, // Thuja Occ
    { 52, 2}, // Asafoetida
    { 79, 1}, // Baptisia Tinctoria
    {107, 1}, // Carboneum Animalis
    {109, 1}, // Carboneum Vegetabilis
    {112, 1}, // Calcarea Sulphurica
    {124, 1}, // Crotalus Horridus
    {142, 1}, // Fluoricum Acidum
    {159, 1}, // Kreosotum
    {169, 1}, // Kali Iodatum
    {174, 2}, // Lachesis
    {191, 1}, // Mercurius Corrosivus
    {192, 2}, // Mezereum
    {193, 1}, // Muriaticum Acidum
    {198, 2}, // Nitricum Acidum
    {204, 2}, // Phytolacca Decandra
    {205, 1}, // Psorinum
    {207, 1}, // Petroleum
    {229, 1}, // Sarsaparilla
    {230, 1}, // Sulphuricum Acidum
    {244, 1}, // Secale Cor
    {252, 1}, // Syphilinum
    {268, 1}, // Cistus Canadensis
};

// 102. Warts/excrences/skin tags
inline constexpr RemedyWeight kSymptom102[] = {
    {  2, 1}, // Arsenic Album
    {  5, 2}, // Antimonium Crud
    { 14, 1}, // Baryta Carb
    { 17, 2}, // Caclarea Carb
    { 24, 1}, // Ferrum Met
    { 25, 1}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 37, 1}, // Natrum Sulph
    { 38, 1}, // Natrum Carb
    { 39, 1}, // Phosphorus
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 43, 2}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 47, 2}, // Thuja Occ
    {112, 1}, // Calcarea Sulphurica
    {114, 2}, // Causticum
    {130, 2}, // Dulcamara
    {142, 1}, // Fluoricum Acidum
    {171, 1}, // Kali Muriaticum
    {174, 1}, // Lachesis
    {190, 1}, // Medorrhinum
    {198, 2}, // Nitricum Acidum
    {205, 1}, // Psorinum
    {229, 1}, // Sarsaparilla
    {231, 1}, // Sabina
};

// 103. Weakness
inline constexpr RemedyWeight kSymptom103[] = {
    {  2, 2}, // Arsenic Album
    {  6, 1}, // Antimonium Tart
    {  7, 1}, // Argentium Nit
    {  8, 1}, // Anacardium Orn
    { 11, 1}, // Bryonia Alb
    { 14, 1}, // Baryta Carb
    { 15, 2}, // China Off
    { 17, 2}, // Caclarea Carb
    { 19, 1}, // Calcarea Phos
    { 23, 1}, // Ferrum Phos
    { 24, 1}, // Ferrum Met
    { 25, 1}, // Graphites
    { 26, 3}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 30, 2}, // Kali Phos
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 38, 1}, // Natrum Carb
    { 39, 2}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 50, 1}, // Aletris Farinosa
    { 54, 1}, // Ammonium Carbonicum
    { 57, 1}, // Ambra Grisea
    { 58, 1}, // Alumina
    { 70, 1}, // Arsenicum Iodatum
    { 79, 1}, // Baptisia Tinctoria
    { 95, 1}, // Cuprum Metallicum
    { 96, 1}, // Calcarea Arsenica
    {103, 1}, // Cocculus Indica
    {109, 2}, // Carboneum Vegetabilis
    {114, 1}, // Causticum
    {118, 1}, // Chininum Arsenicosum
    {119, 1}, // Chininum Sulphuricum
    {124, 1}, // Crotalus Horridus
    {125, 1}, // Conium Maculatum
    {131, 1}, // Digitalis Purpurea
    {140, 1}, // Ferrum Arsenicosum
    {148, 2}, // Gelsemium Sempervirens
    {156, 1}, // Helonias Dioica
    {159, 1}, // Kreosotum
    {168, 1}, // Kali Arsenicosum
    {174, 1}, // Lachesis
    {175, 1}, // Laurocerasus
    {185, 1}, // Magnesia Carbonica
    {189, 1}, // Manganum
    {193, 2}, // Muriaticum Acidum
    {194, 1}, // Nux Vomica
    {195, 1}, // Nux Moshata
    {198, 1}, // Nitricum Acidum
    {200, 1}, // Opium
    {205, 1}, // Psorinum
    {207, 1}, // Petroleum
    {211, 2}, // Phosphoricum Acidum
    {213, 1}, // Plumbum Metallicum
    {230, 1}, // Sulphuricum Acidum
    {243, 1}, // Selenium
    {244, 1}, // Secale Cor
    {245, 2}, // Stannum Metallicum
    {248, 1}, // Senecio Aureus
    {257, 1}, // Tarentula Hispania
    {260, 1}, // Veratrum Viride
    {269, 1}, // Zincum Metallicum
};

// 104. Well selected remedies fail
inline constexpr RemedyWeight kSymptom104[] = {
    {  2, 1}, // Arsenic Album
    {  9, 1}, // Aurum Met
    { 14, 1}, // Baryta Carb
    { 15, 1}, // China Off
    { 17, 1}, // Caclarea Carb
    { 22, 1}, // Ignatia Am
    { 25, 1}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 30, 1}, // Kali Phos
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 2}, // Sulphur
    { 46, 2}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 57, 1}, // Ambra Grisea
    { 89, 1}, // Carcinosinum
    { 95, 1}, // Cuprum Metallicum
    {109, 2}, // Carboneum Vegetabilis
    {125, 1}, // Conium Maculatum
    {127, 1}, // Capsicum
    {174, 1}, // Lachesis
    {175, 1}, // Laurocerasus
    {184, 1}, // Moschus
    {190, 1}, // Medorrhinum
    {194, 1}, // Nux Vomica
    {198, 1}, // Nitricum Acidum
    {200, 1}, // Opium
    {205, 2}, // Psorinum
    {211, 1}, // Phosphoricum Acidum
    {252, 1}, // Syphilinum
    {269, 1}, // Zincum Metallicum
};

// 105. Worse at night
inline constexpr RemedyWeight kSymptom105[] = {
    {  1, 1}, // Aconite Nap
    {  2, 2}, // Arsenic Album
    {  9, 2}, // Aurum Met
    { 18, 1}, // Chamomilla
    { 33, 2}, // Mercurius Sol
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 45, 1}, // Sulphur
    { 52, 1}, // Asafoetida
    {142, 1}, // Fluoricum Acidum
    {169, 2}, // Kali Iodatum
    {174, 1}, // Lachesis
    {191, 1}, // Mercurius Corrosivus
    {192, 1}, // Mezereum
    {198, 1}, // Nitricum Acidum
    {204, 1}, // Phytolacca Decandra
    {252, 2}, // Syphilinum
};

// 106. Worse cold weather
inline constexpr RemedyWeight kSymptom106[] = {
    {  2, 2}, // Arsenic Album
    {  4, 1}, // Arnica Montana
    {  5, 1}, // Antimonium Crud
    {  9, 1}, // Aurum Met
    { 13, 1}, // Borax
    { 14, 1}, // Baryta Carb
    { 17, 2}, // Caclarea Carb
    { 19, 1}, // Calcarea Phos
    { 25, 1}, // Graphites
    { 26, 2}, // Hepar Sulphuris
    { 29, 1}, // Kali Bich
    { 30, 1}, // Kali Phos
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 39, 1}, // Phosphorus
    { 41, 1}, // Rhus Tox
    { 42, 2}, // Silicea
    { 44, 1}, // Sepia
    { 46, 1}, // Tuberculinum
    { 54, 1}, // Ammonium Carbonicum
    { 70, 1}, // Arsenicum Iodatum
    {107, 1}, // Carboneum Animalis
    {114, 1}, // Causticum
    {125, 1}, // Conium Maculatum
    {130, 1}, // Dulcamara
    {153, 1}, // Hydrastis Canadensis
    {168, 1}, // Kali Arsenicosum
    {185, 1}, // Magnesia Carbonica
    {186, 1}, // Magnesia Muriatica
    {192, 1}, // Mezereum
    {194, 1}, // Nux Vomica
    {198, 1}, // Nitricum Acidum
    {205, 1}, // Psorinum
    {207, 1}, // Petroleum
    {211, 1}, // Phosphoricum Acidum
    {268, 1}, // Cistus Canadensis
};

// 107. Worse from heat
inline constexpr RemedyWeight kSymptom107[] = {
    {  3, 2}, // Apis Mel
    {  5, 1}, // Antimonium Crud
    {  7, 1}, // Argentium Nit
    { 10, 1}, // Allium Cepa
    { 11, 1}, // Bryonia Alb
    { 12, 1}, // Belladonna
    { 25, 1}, // Graphites
    { 27, 1}, // Iodium
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 37, 1}, // Natrum Sulph
    { 39, 1}, // Phosphorus
    { 40, 2}, // Pulsatilla
    { 45, 2}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 70, 1}, // Arsenicum Iodatum
    { 78, 1}, // Bromium
    {112, 1}, // Calcarea Sulphurica
    {125, 1}, // Conium Maculatum
    {141, 1}, // Ferrum Iodatum
    {142, 1}, // Fluoricum Acidum
    {149, 1}, // Glonoin
    {169, 1}, // Kali Iodatum
    {170, 1}, // Kali Sulphuricum
    {174, 1}, // Lachesis
    {190, 1}, // Medorrhinum
    {211, 1}, // Phosphoricum Acidum
    {231, 1}, // Sabina
    {244, 1}, // Secale Cor
    {251, 1}, // Sulphur Iodatum
    {267, 1}, // Aloe Soc
    {269, 1}, // Zincum Metallicum
};

// 108. Worse from rest
inline constexpr RemedyWeight kSymptom108[] = {
    {  2, 1}, // Arsenic Album
    {  9, 1}, // Aurum Met
    { 12, 1}, // Belladonna
    { 17, 1}, // Caclarea Carb
    { 24, 2}, // Ferrum Met
    { 30, 1}, // Kali Phos
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 37, 1}, // Natrum Sulph
    { 39, 1}, // Phosphorus
    { 40, 2}, // Pulsatilla
    { 41, 2}, // Rhus Tox
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 57, 1}, // Ambra Grisea
    { 67, 1}, // Argentum Metallicum
    {125, 1}, // Conium Maculatum
    {126, 1}, // Cyclamen Europaeum
    {127, 1}, // Capsicum
    {130, 1}, // Dulcamara
    {163, 1}, // Lithium Carb
    {169, 1}, // Kali Iodatum
    {170, 1}, // Kali Sulphuricum
    {185, 1}, // Magnesia Carbonica
    {186, 1}, // Magnesia Muriatica
    {190, 1}, // Medorrhinum
    {193, 1}, // Muriaticum Acidum
    {194, 1}, // Nux Vomica
    {212, 1}, // Platinum Metallicum
    {231, 1}, // Sabina
    {257, 1}, // Tarentula Hispania
    {269, 1}, // Zincum Metallicum
};

// 109. Worse from sweat
inline constexpr RemedyWeight kSymptom109[] = {
    {  2, 1}, // Arsenic Album
    {  5, 1}, // Antimonium Crud
    { 15, 2}, // China Off
    { 17, 1}, // Caclarea Carb
    { 26, 1}, // Hepar Sulphuris
    { 33, 2}, // Mercurius Sol
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    {200, 1}, // Opium
    {211, 1}, // Phosphoricum Acidum
    {245, 1}, // Stannum Metallicum
};

// 110. Worse in evening
inline constexpr RemedyWeight kSymptom110[] = {
    { 11, 1}, // Bryonia Alb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 39, 1}, // Phosphorus
    { 40, 2}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 44, 1}, // Sepia
    { 45, 1}, // Sulphur
    { 54, 1}, // Ammonium Carbonicum
    {114, 1}, // Causticum
    {127, 1}, // Capsicum
    {198, 1}, // Nitricum Acidum
};

// 111. Worse rain/dampness
inline constexpr RemedyWeight kSymptom111[] = {
    { 17, 1}, // Caclarea Carb
    { 37, 1}, // Natrum Sulph
    { 41, 2}, // Rhus Tox
    { 42, 1}, // Silicea
    { 47, 1}, // Thuja Occ
    {130, 2}, // Dulcamara
    {190, 1}, // Medorrhinum
    {195, 1}, // Nux Moshata
};

// 112. Worse while standing
inline constexpr RemedyWeight kSymptom112[] = {
    {  2, 1}, // Arsenic Album
    {  4, 1}, // Arnica Montana
    { 11, 1}, // Bryonia Alb
    { 12, 1}, // Belladonna
    { 17, 1}, // Caclarea Carb
    { 19, 1}, // Calcarea Phos
    { 22, 1}, // Ignatia Am
    { 24, 1}, // Ferrum Met
    { 25, 1}, // Graphites
    { 27, 1}, // Iodium
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 38, 1}, // Natrum Carb
    { 39, 1}, // Phosphorus
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 2}, // Sepia
    { 45, 2}, // Sulphur
    { 47, 1}, // Thuja Occ
    { 50, 1}, // Aletris Farinosa
    { 65, 1}, // Aesculus Hippocastanum
    { 83, 1}, // Berberis Vulgaris
    {103, 1}, // Cocculus Indica
    {109, 1}, // Carboneum Vegetabilis
    {114, 1}, // Causticum
    {125, 2}, // Conium Maculatum
    {126, 1}, // Cyclamen Europaeum
    {151, 1}, // Hamamelis Virginica
    {156, 1}, // Helonias Dioica
    {159, 1}, // Kreosotum
    {174, 1}, // Lachesis
    {185, 1}, // Magnesia Carbonica
    {189, 1}, // Manganum
    {193, 1}, // Muriaticum Acidum
    {194, 1}, // Nux Vomica
    {207, 1}, // Petroleum
    {211, 1}, // Phosphoricum Acidum
    {212, 1}, // Platinum Metallicum
    {215, 1}, // Podophyllum Peltatum
    {229, 1}, // Sarsaparilla
    {231, 1}, // Sabina
    {244, 1}, // Secale Cor
    {257, 1}, // Tarentula Hispania
    {260, 1}, // Veratrum Viride
    {267, 2}, // Aloe Soc
    {269, 1}, // Zincum Metallicum
};

// BILIOUS
inline constexpr RemedyWeight kConstitution1[] = {
    { 11, 1}, // Bryonia Alb
    { 18, 1}, // Chamomilla
    {194, 1}, // Nux Vomica
    {215, 1}, // Podophyllum Peltatum
};

// CACHECTIC
inline constexpr RemedyWeight kConstitution2[] = {
    {  2, 2}, // Arsenic Album
    { 15, 2}, // China Off
    { 27, 1}, // Iodium
    { 36, 1}, // Natrum Mur
    { 42, 1}, // Silicea
    { 45, 1}, // Sulphur
    { 74, 1}, // Abrotanum
    {109, 2}, // Carboneum Vegetabilis
    {211, 2}, // Phosphoricum Acidum
    {244, 1}, // Secale Cor
};

// CATARRHAL
inline constexpr RemedyWeight kConstitution3[] = {
    { 17, 1}, // Caclarea Carb
    { 29, 2}, // Kali Bich
    { 33, 1}, // Mercurius Sol
    { 40, 2}, // Pulsatilla
    {153, 2}, // Hydrastis Canadensis
};

// CHOLERIC
inline constexpr RemedyWeight kConstitution4[] = {
    { 15, 1}, // China Off
    { 19, 1}, // Calcarea Phos
    { 24, 2}, // Ferrum Met
    { 36, 1}, // Natrum Mur
    { 40, 1}, // Pulsatilla
    {189, 1}, // Manganum
};

// DYSPEPTIC
inline constexpr RemedyWeight kConstitution5[] = {
    {  2, 1}, // Arsenic Album
    {  5, 2}, // Antimonium Crud
    {  7, 2}, // Argentium Nit
    {  8, 1}, // Anacardium Orn
    { 11, 2}, // Bryonia Alb
    { 13, 1}, // Borax
    { 15, 2}, // China Off
    { 17, 1}, // Caclarea Carb
    { 18, 1}, // Chamomilla
    { 19, 1}, // Calcarea Phos
    { 22, 1}, // Ignatia Am
    { 24, 1}, // Ferrum Met
    { 25, 1}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 27, 1}, // Iodium
    { 28, 1}, // Ipecac
    { 29, 2}, // Kali Bich
    { 31, 1}, // Kali Carb
    { 32, 2}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 34, 1}, // Natrum Phos
    { 36, 1}, // Natrum Mur
    { 37, 1}, // Natrum Sulph
    { 38, 2}, // Natrum Carb
    { 39, 1}, // Phosphorus
    { 40, 2}, // Pulsatilla
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 2}, // Sulphur
    { 47, 1}, // Thuja Occ
    { 52, 1}, // Asafoetida
    { 53, 1}, // Abies Nigra
    { 54, 1}, // Ammonium Carbonicum
    { 58, 1}, // Alumina
    { 75, 1}, // Bismuthum Oxidum
    { 95, 1}, // Cuprum Metallicum
    {103, 1}, // Cocculus Indica
    {107, 1}, // Carboneum Animalis
    {109, 2}, // Carboneum Vegetabilis
    {114, 1}, // Causticum
    {115, 1}, // Chelidonium Majus
    {125, 1}, // Conium Maculatum
    {127, 1}, // Capsicum
    {153, 1}, // Hydrastis Canadensis
    {174, 1}, // Lachesis
    {185, 1}, // Magnesia Carbonica
    {186, 1}, // Magnesia Muriatica
    {193, 1}, // Muriaticum Acidum
    {194, 2}, // Nux Vomica
    {195, 1}, // Nux Moshata
    {198, 1}, // Nitricum Acidum
    {205, 1}, // Psorinum
    {207, 1}, // Petroleum
    {211, 1}, // Phosphoricum Acidum
    {213, 1}, // Plumbum Metallicum
    {215, 1}, // Podophyllum Peltatum
    {230, 1}, // Sulphuricum Acidum
    {234, 1}, // Sanguinaria Canadensis
    {244, 1}, // Secale Cor
    {267, 1}, // Aloe Soc
    {269, 1}, // Zincum Metallicum
};

// GOUTY
inline constexpr RemedyWeight kConstitution6[] = {
    {  4, 1}, // Arnica Montana
    { 11, 1}, // Bryonia Alb
    { 17, 1}, // Caclarea Carb
    { 32, 2}, // Lycopodium
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 45, 2}, // Sulphur
    { 86, 2}, // Benzoic Acid
    { 88, 2}, // Colchicum Autumnale
    {114, 1}, // Causticum
    {147, 2}, // Guaiacum
    {163, 2}, // Lithium Carb
    {165, 2}, // Ledum Palustre
    {169, 1}, // Kali Iodatum
    {194, 1}, // Nux Vomica
    {231, 1}, // Sabina
};

// HEMORRHOIDAL
inline constexpr RemedyWeight kConstitution7[] = {
    { 25, 1}, // Graphites
    { 40, 1}, // Pulsatilla
    { 45, 1}, // Sulphur
    { 65, 2}, // Aesculus Hippocastanum
    {127, 1}, // Capsicum
    {151, 2}, // Hamamelis Virginica
    {174, 1}, // Lachesis
    {193, 1}, // Muriaticum Acidum
    {194, 1}, // Nux Vomica
    {267, 1}, // Aloe Soc
};

// HERPETIC
inline constexpr RemedyWeight kConstitution8[] = {
    { 25, 1}, // Graphites
    { 36, 1}, // Natrum Mur
    { 41, 2}, // Rhus Tox
    { 44, 1}, // Sepia
    {192, 1}, // Mezereum
};

// HYDROGENOID
inline constexpr RemedyWeight kConstitution9[] = {
    { 37, 1}, // Natrum Sulph
    { 47, 1}, // Thuja Occ
};

// HYSTERICAL
inline constexpr RemedyWeight kConstitution10[] = {
    { 22, 1}, // Ignatia Am
    { 52, 1}, // Asafoetida
    {184, 1}, // Moschus
    {195, 1}, // Nux Moshata
    {212, 1}, // Platinum Metallicum
};

// LAX FIBRE
inline constexpr RemedyWeight kConstitution11[] = {
    {  2, 1}, // Arsenic Album
    { 14, 1}, // Baryta Carb
    { 15, 1}, // China Off
    { 17, 2}, // Caclarea Carb
    { 24, 1}, // Ferrum Met
    { 25, 1}, // Graphites
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 38, 1}, // Natrum Carb
    { 39, 1}, // Phosphorus
    { 40, 2}, // Pulsatilla
    { 44, 2}, // Sepia
    { 45, 1}, // Sulphur
    {127, 2}, // Capsicum
    {192, 1}, // Mezereum
};

// LYMPHATIC
inline constexpr RemedyWeight kConstitution12[] = {
    { 14, 2}, // Baryta Carb
    { 17, 2}, // Caclarea Carb
    { 19, 1}, // Calcarea Phos
    { 25, 1}, // Graphites
    { 26, 1}, // Hepar Sulphuris
    { 27, 2}, // Iodium
    { 32, 1}, // Lycopodium
    { 33, 1}, // Mercurius Sol
    { 40, 1}, // Pulsatilla
    { 42, 2}, // Silicea
    { 45, 1}, // Sulphur
    { 46, 1}, // Tuberculinum
    { 80, 1}, // Baryta Muriatica
    { 98, 1}, // Calcarea Iodata
    {125, 1}, // Conium Maculatum
    {130, 1}, // Dulcamara
    {171, 1}, // Kali Muriaticum
    {204, 1}, // Phytolacca Decandra
    {205, 1}, // Psorinum
    {268, 1}, // Cistus Canadensis
};

// PLETHORIC
inline constexpr RemedyWeight kConstitution13[] = {
    {  1, 2}, // Aconite Nap
    {  9, 1}, // Aurum Met
    { 12, 2}, // Belladonna
    { 17, 1}, // Caclarea Carb
    { 24, 1}, // Ferrum Met
    { 45, 1}, // Sulphur
    {149, 1}, // Glonoin
    {194, 1}, // Nux Vomica
    {260, 1}, // Veratrum Viride
};

// PSORIC
inline constexpr RemedyWeight kConstitution14[] = {
    {  2, 1}, // Arsenic Album
    { 17, 1}, // Caclarea Carb
    { 25, 1}, // Graphites
    { 32, 1}, // Lycopodium
    { 44, 1}, // Sepia
    { 45, 2}, // Sulphur
    {205, 2}, // Psorinum
};

// RACHITIC
inline constexpr RemedyWeight kConstitution15[] = {
    { 17, 1}, // Caclarea Carb
    { 19, 2}, // Calcarea Phos
    { 39, 1}, // Phosphorus
    { 42, 1}, // Silicea
};

// SCROBUTIC
inline constexpr RemedyWeight kConstitution16[] = {
    {  2, 1}, // Arsenic Album
    { 33, 1}, // Mercurius Sol
    {109, 1}, // Carboneum Vegetabilis
    {159, 1}, // Kreosotum
    {169, 1}, // Kali Iodatum
    {193, 1}, // Muriaticum Acidum
    {198, 1}, // Nitricum Acidum
    {230, 1}, // Sulphuricum Acidum
};

// SCROFULOUS
inline constexpr RemedyWeight kConstitution17[] = {
    {  2, 1}, // Arsenic Album
    {  5, 1}, // Antimonium Crud
    {  9, 1}, // Aurum Met
    { 12, 1}, // Belladonna
    { 14, 2}, // Baryta Carb
    { 17, 2}, // Caclarea Carb
    { 19, 2}, // Calcarea Phos
    { 25, 2}, // Graphites
    { 26, 2}, // Hepar Sulphuris
    { 27, 2}, // Iodium
    { 29, 1}, // Kali Bich
    { 32, 2}, // Lycopodium
    { 33, 2}, // Mercurius Sol
    { 36, 1}, // Natrum Mur
    { 40, 1}, // Pulsatilla
    { 41, 1}, // Rhus Tox
    { 42, 2}, // Silicea
    { 43, 1}, // Staphasagria
    { 44, 1}, // Sepia
    { 45, 2}, // Sulphur
    { 46, 2}, // Tuberculinum
    { 47, 1}, // Thuja Occ
    { 70, 1}, // Arsenicum Iodatum
    { 78, 1}, // Bromium
    { 80, 1}, // Baryta Muriatica
    { 98, 2}, // Calcarea Iodata
    {107, 1}, // Carboneum Animalis
    {109, 1}, // Carboneum Vegetabilis
    {114, 1}, // Causticum
    {125, 2}, // Conium Maculatum
    {130, 1}, // Dulcamara
    {141, 1}, // Ferrum Iodatum
    {142, 1}, // Fluoricum Acidum
    {169, 1}, // Kali Iodatum
    {171, 1}, // Kali Muriaticum
    {192, 1}, // Mezereum
    {198, 1}, // Nitricum Acidum
    {204, 1}, // Phytolacca Decandra
    {205, 2}, // Psorinum
    {249, 1}, // Spongia Tosta
    {251, 1}, // Sulphur Iodatum
    {268, 1}, // Cistus Canadensis
};

// SYCOTIC
inline constexpr RemedyWeight kConstitution18[] = {
    { 37, 1}, // Natrum Sulph
    { 43, 1}, // Staphasagria
    { 47, 2}, // Thuja Occ
    {190, 2}, // Medorrhinum
    {198, 1}, // Nitricum Acidum
    {231, 1}, // Sabina
};

// SYPHILITIC
inline constexpr RemedyWeight kConstitution19[] = {
    {  2, 1}, // Arsenic Album
    {  9, 2}, // Aurum Met
    { 26, 1}, // Hepar Sulphuris
    { 29, 1}, // Kali Bich
    { 33, 2}, // Mercurius Sol
    { 42, 1}, // Silicea
    { 43, 1}, // Staphasagria
    { 45, 1}, // Sulphur
    { 47, 1}, // Thuja Occ
    { 52, 1}, // Asafoetida
    { 69, 1}, // Aurum Iodatum
    { 72, 1}, // Aurum Muriatum
    {142, 1}, // Fluoricum Acidum
    {147, 1}, // Guaiacum
    {169, 2}, // Kali Iodatum
    {174, 1}, // Lachesis
    {191, 1}, // Mercurius Corrosivus
    {192, 1}, // Mezereum
    {198, 2}, // Nitricum Acidum
    {204, 1}, // Phytolacca Decandra
    {229, 1}, // Sarsaparilla
    {252, 2}, // Syphilinum
};

// TUBERCULOSIS
inline constexpr RemedyWeight kConstitution20[] = {
    { 14, 1}, // Baryta Carb
    { 15, 1}, // China Off
    { 17, 2}, // Caclarea Carb
    { 19, 1}, // Calcarea Phos
    { 24, 1}, // Ferrum Met
    { 26, 1}, // Hepar Sulphuris
    { 27, 2}, // Iodium
    { 31, 1}, // Kali Carb
    { 32, 1}, // Lycopodium
    { 39, 2}, // Phosphorus
    { 42, 2}, // Silicea
    { 45, 1}, // Sulphur
    { 46, 2}, // Tuberculinum
    { 70, 1}, // Arsenicum Iodatum
    { 98, 1}, // Calcarea Iodata
    {159, 1}, // Kreosotum
    {205, 1}, // Psorinum
    {234, 1}, // Sanguinaria Canadensis
    {235, 1}, // Senega
    {245, 2}, // Stannum Metallicum
    {249, 1}, // Spongia Tosta
    {251, 1}, // Sulphur Iodatum
};

inline constexpr std::array<std::span<const RemedyWeight>, kSymptomCount> kSymptomLists{
    kSymptom1,
    kSymptom2,
    kSymptom3,
    kSymptom4,
    kSymptom5,
    kSymptom6,
    kSymptom7,
    kSymptom8,
    kSymptom9,
    kSymptom10,
    kSymptom11,
    kSymptom12,
    kSymptom13,
    kSymptom14,
    kSymptom15,
    kSymptom16,
    kSymptom17,
    kSymptom18,
    kSymptom19,
    kSymptom20,
    kSymptom21,
    kSymptom22,
    kSymptom23,
    kSymptom24,
    kSymptom25,
    kSymptom26,
    kSymptom27,
    kSymptom28,
    kSymptom29,
    kSymptom30,
    kSymptom31,
    kSymptom32,
    kSymptom33,
    kSymptom34,
    kSymptom35,
    kSymptom36,
    kSymptom37,
    kSymptom38,
    kSymptom39,
    kSymptom40,
    kSymptom41,
    kSymptom42,
    kSymptom43,
    kSymptom44,
    kSymptom45,
    kSymptom46,
    kSymptom47,
    kSymptom48,
    kSymptom49,
    kSymptom50,
    kSymptom51,
    kSymptom52,
    kSymptom53,
    kSymptom54,
    kSymptom55,
    kSymptom56,
    kSymptom57,
    kSymptom58,
    kSymptom59,
    kSymptom60,
    kSymptom61,
    kSymptom62,
    kSymptom63,
    kSymptom64,
    kSymptom65,
    kSymptom66,
    kSymptom67,
    kSymptom68,
    kSymptom69,
    kSymptom70,
    kSymptom71,
    kSymptom72,
    kSymptom73,
    kSymptom74,
    kSymptom75,
    kSymptom76,
    kSymptom77,
    kSymptom78,
    kSymptom79,
    kSymptom80,
    kSymptom81,
    kSymptom82,
    kSymptom83,
    kSymptom84,
    kSymptom85,
    kSymptom86,
    kSymptom87,
    kSymptom88,
    kSymptom89,
    kSymptom90,
    kSymptom91,
    kSymptom92,
    kSymptom93,
    kSymptom94,
    kSymptom95,
    kSymptom96,
    kSymptom97,
    kSymptom98,
    kSymptom99,
    kSymptom100,
    kSymptom101,
    kSymptom102,
    kSymptom103,
    kSymptom104,
    kSymptom105,
    kSymptom106,
    kSymptom107,
    kSymptom108,
    kSymptom109,
    kSymptom110,
    kSymptom111,
    kSymptom112,
};

inline constexpr std::array<std::span<const RemedyWeight>, kConstitutionTypeCount> kConstitutionLists{
    kConstitution1,
    kConstitution2,
    kConstitution3,
    kConstitution4,
    kConstitution5,
    kConstitution6,
    kConstitution7,
    kConstitution8,
    kConstitution9,
    kConstitution10,
    kConstitution11,
    kConstitution12,
    kConstitution13,
    kConstitution14,
    kConstitution15,
    kConstitution16,
    kConstitution17,
    kConstitution18,
    kConstitution19,
    kConstitution20,
};
// clang-format on

} // namespace quendral::weights
