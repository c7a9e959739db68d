// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The fixed table of the 31 messages, the one place where a message's facts live: what the menu
// calls it, its page window and picture, and everything else one page differs by. It is plain C++
// so that the picture generator in tools/ draws from the same facts that the program shows.

// The border of a page's picture box.
enum class BordaCaixa : std::uint8_t
{
    Linha,   // a plain line of one pixel
    Afundada // a sunken panel
};

struct EntradaCatalogo
{
    int numero;                // message number, page number, day of the month
    std::string_view titulo;   // caption of the message's item in "&Geral" (UTF-8)
    std::string_view itemMenu; // object name of that menu item (UTF-8)
    int larguraFigura;         // page picture size in pixels
    int alturaFigura;
    // Heights of the page's client area and of its picture box when the page window is built;
    // they hold only until the resize rule first runs in the maximised state.
    int alturaClienteAoCriar = 392;
    int alturaCaixaAoCriar = 393;
    BordaCaixa borda = BordaCaixa::Linha;
    // The colour the picture file keeps in its transparent slot, 0xRRGGBB. It is never shown, as
    // the page draws the picture over its light blue.
    std::uint32_t corTransparente = 0xffffff;
};

// Widths of every page's client area and picture box when the page window is built.
inline constexpr int larguraClienteAoCriar = 485;
inline constexpr int larguraCaixaAoCriar = 489;
// The light blue behind every page picture, 0xRRGGBB.
inline constexpr std::uint32_t corFundoPagina = 0x8080ff;

inline constexpr std::array catalogo{
    EntradaCatalogo{1, "Brilhe a Sua Luz", "mnuBrilhe", 596, 436, 392, 389},
    EntradaCatalogo{2, "Vê como Vives", "mnuVeComoVives", 592, 436, 373, 377},
    EntradaCatalogo{3, "Levantai os Olhos", "mnuLevantaisOsOlhos", 589, 440},
    EntradaCatalogo{4, "Não Confundas", "mnuNaoConfundas", 589, 437},
    EntradaCatalogo{5, "Tu, Porém", "mnuTuPorem", 586, 436},
    EntradaCatalogo{6, "Executar bem", "mnuExecutarBem", 586, 436, 392, 393, BordaCaixa::Linha,
                    0x000000},
    EntradaCatalogo{7, "E olhai por Nós", "mnuEOlhaiPorNos", 586, 436, 392, 393, BordaCaixa::Linha,
                    0x000000},
    EntradaCatalogo{8, "Indicação de Pedro", "mnuIndicaçãoDePedro", 587, 421},
    EntradaCatalogo{9, "De ânimo forte", "mnuDeAnimoForte", 603, 431},
    EntradaCatalogo{10, "Servicinhos", "mnuServicinhos", 591, 432},
    EntradaCatalogo{11, "Credores Diferentes", "mnuCredoresDiferentes", 589, 427},
    EntradaCatalogo{12, "Avareza", "mnuAvareza", 595, 439, 392, 393, BordaCaixa::Afundada},
    EntradaCatalogo{13, "Sementeiras e Ceifas", "mnuSementeirasECeifas", 589, 430},
    EntradaCatalogo{14, "Igreja Livre", "mnuIgrejaLivre", 593, 426},
    EntradaCatalogo{15, "Fermento Velho", "mnuFermentoVelho", 589, 435},
    EntradaCatalogo{16, "Cultiva a Paz", "mnuCultivaAPaz", 592, 438},
    EntradaCatalogo{17, "Não as Palavras", "mnuNaoAsPalavras", 592, 417},
    EntradaCatalogo{18, "Falatórios", "mnuFalatorios", 586, 414},
    EntradaCatalogo{19, "Sofrerá Perseguições", "mnuSofreraPerseguições", 600, 439},
    EntradaCatalogo{20, "Como Sofres?", "mnuComoSofres", 594, 440},
    EntradaCatalogo{21, "Tu e tua casa", "mnuTuTuaCasa", 586, 436},
    EntradaCatalogo{22, "O Verbo é Criador", "mnuVerboCriador", 596, 438},
    EntradaCatalogo{23, "A Prece Recompõe", "mnuPrece", 597, 439},
    EntradaCatalogo{24, "A Fuga", "mnuFuga", 595, 439},
    EntradaCatalogo{25, "Amargura", "mnuAmargura", 587, 437},
    EntradaCatalogo{26, "Pais", "mnuPais", 591, 437},
    EntradaCatalogo{27, "Filhos", "mnuFilhos", 588, 440},
    EntradaCatalogo{28, "O Remédio Salutar", "mnuRemedio", 596, 440},
    EntradaCatalogo{29, "No Campo Físico", "mnuNoCampoFisico", 592, 439},
    EntradaCatalogo{30, "A Verdade", "mnuAVerdade", 593, 439},
    EntradaCatalogo{31, "Palavras", "mnuPalavras", 587, 439},
};

inline constexpr int totalMensagens = int(catalogo.size());
// Page n is the page of day n: every day of the longest month has its message, and no more.
static_assert(totalMensagens == 31);

// Entry of page number n (1 .. totalMensagens).
constexpr const EntradaCatalogo &entradaCatalogo(int n)
{
    return catalogo[static_cast<std::size_t>(n - 1)];
}

// The catalogue is in page order, so that page n is entry n.
constexpr bool emOrdem()
{
    for (int n = 1; n <= totalMensagens; ++n)
        if (entradaCatalogo(n).numero != n)
            return false;
    return true;
}
static_assert(emOrdem());

// The name a page's files share below assets/ and among the program's resources:
// pages/dia01.gif and pages/dia01@2x.gif, messages/dia01.txt.
inline std::string nomeDosArquivos(int n)
{
    return std::string{'d', 'i', 'a', char('0' + n / 10), char('0' + n % 10)};
}
