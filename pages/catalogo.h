// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

// The fixed table of the 31 messages. It is plain C++ so that the picture generator in
// tools/ draws from the same titles and sizes that the program shows.
struct EntradaCatalogo
{
    int numero;                // message number, page number, day of the month
    std::string_view titulo;   // caption of the message's item in "&Geral" (UTF-8)
    std::string_view itemMenu; // object name of that menu item (UTF-8)
    int larguraFigura;         // page picture size in pixels
    int alturaFigura;
};

inline constexpr int totalMensagens = 31;

inline constexpr std::array<EntradaCatalogo, totalMensagens> catalogo{{
    {1, "Brilhe a Sua Luz", "mnuBrilhe", 596, 436},
    {2, "Vê como Vives", "mnuVeComoVives", 592, 436},
    {3, "Levantai os Olhos", "mnuLevantaisOsOlhos", 589, 440},
    {4, "Não Confundas", "mnuNaoConfundas", 589, 437},
    {5, "Tu, Porém", "mnuTuPorem", 586, 436},
    {6, "Executar bem", "mnuExecutarBem", 586, 436},
    {7, "E olhai por Nós", "mnuEOlhaiPorNos", 586, 436},
    {8, "Indicação de Pedro", "mnuIndicaçãoDePedro", 587, 421},
    {9, "De ânimo forte", "mnuDeAnimoForte", 603, 431},
    {10, "Servicinhos", "mnuServicinhos", 591, 432},
    {11, "Credores Diferentes", "mnuCredoresDiferentes", 589, 427},
    {12, "Avareza", "mnuAvareza", 595, 439},
    {13, "Sementeiras e Ceifas", "mnuSementeirasECeifas", 589, 430},
    {14, "Igreja Livre", "mnuIgrejaLivre", 593, 426},
    {15, "Fermento Velho", "mnuFermentoVelho", 589, 435},
    {16, "Cultiva a Paz", "mnuCultivaAPaz", 592, 438},
    {17, "Não as Palavras", "mnuNaoAsPalavras", 592, 417},
    {18, "Falatórios", "mnuFalatorios", 586, 414},
    {19, "Sofrerá Perseguições", "mnuSofreraPerseguições", 600, 439},
    {20, "Como Sofres?", "mnuComoSofres", 594, 440},
    {21, "Tu e tua casa", "mnuTuTuaCasa", 586, 436},
    {22, "O Verbo é Criador", "mnuVerboCriador", 596, 438},
    {23, "A Prece Recompõe", "mnuPrece", 597, 439},
    {24, "A Fuga", "mnuFuga", 595, 439},
    {25, "Amargura", "mnuAmargura", 587, 437},
    {26, "Pais", "mnuPais", 591, 437},
    {27, "Filhos", "mnuFilhos", 588, 440},
    {28, "O Remédio Salutar", "mnuRemedio", 596, 440},
    {29, "No Campo Físico", "mnuNoCampoFisico", 592, 439},
    {30, "A Verdade", "mnuAVerdade", 593, 439},
    {31, "Palavras", "mnuPalavras", 587, 439},
}};

// Entry of page number n (1 .. 31).
constexpr const EntradaCatalogo &entradaCatalogo(int n)
{
    return catalogo[static_cast<std::size_t>(n - 1)];
}
