#pragma once

// Remedy weights of every indication: which tallies a tick raises, and by how much.
// Included by Catalogue.cpp only. One list per indication, one entry per line, with the
// remedy each tally scores beside it.

#include <array>
#include <span>

#include "Catalogue.h"

namespace quendral::weights {

// clang-format off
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

// 12. Burnt taste
inline constexpr RemedyWeight kSymptom12[] = {
    { 45, 1}, // Sulphur
    { 83, 1}, // Berberis Vulgaris
    {211, 1}, // Phosphoricum Acidum
    {229, 1}, // Sarsaparilla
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

// BILIOUS
inline constexpr RemedyWeight kConstitution1[] = {
    { 11, 1}, // Bryonia Alb
    { 18, 1}, // Chamomilla
    {194, 1}, // Nux Vomica
    {215, 1}, // Podophyllum Peltatum
};

inline constexpr std::array<std::span<const RemedyWeight>, kSymptomCount> kSymptomLists{
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    kSymptom3,
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    kSymptom12,
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    kSymptom83,
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
};

inline constexpr std::array<std::span<const RemedyWeight>, kConstitutionTypeCount> kConstitutionLists{
    kConstitution1,
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
    std::span<const RemedyWeight>{},
};
// clang-format on

} // namespace quendral::weights
