// SPDX-License-Identifier: MIT
// What a Windows program's windows say, and a click on one of its buttons, from inside Wine: the
// installer's pages are Windows dialogs, whose texts X does not see. Built by the installer test
// with MinGW-w64.
//
//   janelas.exe lista TITULO          the texts of the visible top-level windows whose title
//                                     holds TITULO, and of every window inside them, a line each:
//                                     class, a tab, text (UTF-8)
//   janelas.exe clica TITULO TEXTO    clicks the enabled button labelled TEXTO ("&" left out) in
//                                     such a window; status 1 when there is none
//   janelas.exe fecha TITULO          asks such windows to close, as their close button does
//   janelas.exe marcada TITULO TEXTO  status 0 when the check box labelled TEXTO in such a window
//                                     is ticked, 1 when it is not or there is none
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

enum Modo
{
    LISTA,
    CLICA,
    FECHA,
    MARCADA
};

static const wchar_t *titulo;
static const wchar_t *botao;
static int achou;

static void escreve(const wchar_t *texto)
{
    char utf8[4096];
    const int n = WideCharToMultiByte(CP_UTF8, 0, texto, -1, utf8, sizeof utf8, NULL, NULL);
    if (n > 1)
        fwrite(utf8, 1, (size_t)(n - 1), stdout);
}

// A control's text with the access-key marks taken out, and its line breaks made blanks.
static void textoDe(HWND janela, wchar_t *texto, int tamanho)
{
    // Asked with a time limit, so that a window that does not answer holds nothing up.
    wchar_t bruto[2048] = {0};
    DWORD_PTR copiados = 0;
    SendMessageTimeoutW(janela, WM_GETTEXT, sizeof bruto / sizeof *bruto, (LPARAM)bruto,
                        SMTO_ABORTIFHUNG, 2000, &copiados);
    int j = 0;
    for (int i = 0; bruto[i] && j < tamanho - 1; ++i) {
        if (bruto[i] == L'&' && bruto[i + 1] != L'&')
            continue;
        texto[j++] = (bruto[i] == L'\r' || bruto[i] == L'\n') ? L' ' : bruto[i];
    }
    texto[j] = 0;
}

static BOOL CALLBACK filha(HWND janela, LPARAM modo)
{
    if (!IsWindowVisible(janela))
        return TRUE;
    wchar_t classe[128], texto[2048];
    GetClassNameW(janela, classe, sizeof classe / sizeof *classe);
    // A picture's "text" is the number of its resource.
    const LONG tipo = GetWindowLongW(janela, GWL_STYLE) & SS_TYPEMASK;
    if (wcscmp(classe, L"Static") == 0 && (tipo == SS_BITMAP || tipo == SS_ICON))
        return TRUE;
    textoDe(janela, texto, sizeof texto / sizeof *texto);
    const int eOBotao = wcscmp(classe, L"Button") == 0 && wcscmp(texto, botao ? botao : L"") == 0;
    if (modo == CLICA) {
        if (!achou && eOBotao && IsWindowEnabled(janela)) {
            achou = 1;
            PostMessageW(janela, BM_CLICK, 0, 0);
        }
    } else if (modo == MARCADA) {
        if (eOBotao && SendMessageW(janela, BM_GETCHECK, 0, 0) == BST_CHECKED)
            achou = 1;
    } else if (texto[0]) {
        escreve(classe);
        escreve(L"\t");
        escreve(texto);
        escreve(L"\n");
    }
    return TRUE;
}

static BOOL CALLBACK principal(HWND janela, LPARAM modo)
{
    wchar_t texto[2048];
    if (!IsWindowVisible(janela))
        return TRUE;
    textoDe(janela, texto, sizeof texto / sizeof *texto);
    if (!texto[0] || !wcsstr(texto, titulo))
        return TRUE;
    if (modo == FECHA) {
        PostMessageW(janela, WM_CLOSE, 0, 0);
        achou = 1;
        return TRUE;
    }
    if (modo == LISTA)
        filha(janela, LISTA);
    EnumChildWindows(janela, filha, modo);
    return TRUE;
}

int wmain(int argc, wchar_t **argv)
{
    if (argc < 3)
        return 2;
    titulo = argv[2];
    const enum Modo modo = wcscmp(argv[1], L"clica") == 0     ? CLICA
                           : wcscmp(argv[1], L"fecha") == 0   ? FECHA
                           : wcscmp(argv[1], L"marcada") == 0 ? MARCADA
                                                              : LISTA;
    if ((modo == CLICA || modo == MARCADA) && argc < 4)
        return 2;
    botao = modo == CLICA || modo == MARCADA ? argv[3] : NULL;
    EnumWindows(principal, modo);
    fflush(stdout);
    return modo != LISTA && !achou ? 1 : 0;
}
