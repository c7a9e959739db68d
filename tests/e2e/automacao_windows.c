// SPDX-License-Identifier: MIT
// What a Windows screen reader finds in a program's window, read from inside Wine through UI
// Automation's flat client functions, as a reader's tools read it. Built by the UI Automation
// case with MinGW-w64.
//
//   automacao.exe arvore TITULO   the UI Automation tree of the visible top-level window titled
//                                 TITULO, from the window down, a line an element
//   automacao.exe foco TITULO     listens for focus changes in that window and in what belongs
//                                 to it (its menus, its dialogs): prints "pronto" once listening,
//                                 then a line a focus change, until a line "fim" or the end of
//                                 its input
//
// A line of the tree is: depth, control type, name, states, HelpText, FullDescription, with a
// tab between fields; a focus change is "foco", control type, name, and its parent's control type
// and name (empty when UI Automation cannot reach the parent, as of an element already gone). The
// states are those the element has and its bounds; of the text pattern, "TextPattern" when it
// offers one, "-TextPattern" when it says it offers none, nothing when UI Automation cannot tell
// (Wine 10 has no answer for whether an element offers a pattern). Texts are UTF-8, with "\\",
// "\t" and "\n" escaped. Status 3 when no such window is found, 4 when UI Automation refuses.
//
// MinGW-w64 before 11 declares none of the flat client functions and has no import library for
// them: the few used here are declared below, with their structures and identifiers, and taken
// from uiautomationcore.dll at run time.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <oleauto.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

typedef struct NoUia_ *NoUia;
typedef struct EventoUia_ *EventoUia;

// UiaCondition, UiaCacheRequest and UiaEventArgs, as the SDK lays them out.
struct Condicao
{
    int tipo;
};
struct PedidoDeCache
{
    struct Condicao *visao;
    int escopo;
    int *propriedades;
    int nPropriedades;
    int *padroes;
    int nPadroes;
    int modo;
};
struct ArgumentosDoEvento
{
    int tipo;
    int evento;
};
typedef void WINAPI RetornoDeEvento(struct ArgumentosDoEvento *, SAFEARRAY *, BSTR);

enum
{
    CONDICAO_VERDADEIRA = 0,
    ESCOPO_ELEMENTO = 1,
    ESCOPO_SUBARVORE = 7,
    MODO_COMPLETO = 1,
    PAI = 0,
    PROXIMO_IRMAO = 1,
    PRIMEIRO_FILHO = 3,
    EVENTO_FOCO = 20005,
    PROP_RETANGULO = 30001,
    PROP_TIPO = 30003,
    PROP_NOME = 30005,
    PROP_TEM_FOCO = 30008,
    PROP_FOCAVEL = 30009,
    PROP_HABILITADO = 30010,
    PROP_AJUDA = 30013,
    PROP_FORA_DA_TELA = 30022,
    PROP_TEM_TEXTO = 30040,
    PROP_DESCRICAO = 30159,
};

static HRESULT(WINAPI *noDaJanela)(HWND, NoUia *);
static HRESULT(WINAPI *navega)(NoUia, int, struct Condicao *, struct PedidoDeCache *, SAFEARRAY **,
                               BSTR *);
static HRESULT(WINAPI *propriedade)(NoUia, int, VARIANT *);
static HRESULT(WINAPI *noDoVariante)(VARIANT *, NoUia *);
static BOOL(WINAPI *soltaNo)(NoUia);
static HRESULT(WINAPI *acompanha)(NoUia, int, RetornoDeEvento *, int, int *, int,
                                  struct PedidoDeCache *, EventoUia *);
static HRESULT(WINAPI *deixa)(EventoUia);
static HRESULT(WINAPI *naoSuportado)(IUnknown **);

static struct Condicao todos = {CONDICAO_VERDADEIRA};
// The element itself and no property: each is asked for by UiaGetPropertyValue.
static struct PedidoDeCache soOElemento = {
    .visao = &todos, .escopo = ESCOPO_ELEMENTO, .modo = MODO_COMPLETO};
static IUnknown *valorNaoSuportado;
static CRITICAL_SECTION saida;

// The names of the control types a Qt window shows; any other is printed by its number.
static const struct
{
    int id;
    const char *nome;
} tipos[] = {
    {50000, "Button"},  {50004, "Edit"},     {50006, "Image"},     {50009, "Menu"},
    {50010, "MenuBar"}, {50011, "MenuItem"}, {50020, "Text"},      {50021, "ToolBar"},
    {50025, "Custom"},  {50026, "Group"},    {50030, "Document"},  {50032, "Window"},
    {50033, "Pane"},    {50037, "TitleBar"}, {50038, "Separator"},
};

static void escreve(const char *texto)
{
    fputs(texto, stdout);
}

// A text in UTF-8 with its tabs, line breaks and backslashes escaped, so that it keeps to its
// field.
static void escreveTexto(const wchar_t *texto)
{
    for (; texto && *texto; ++texto) {
        if (*texto == L'\\')
            escreve("\\\\");
        else if (*texto == L'\t')
            escreve("\\t");
        else if (*texto == L'\n')
            escreve("\\n");
        else if (*texto == L'\r')
            escreve("\\r");
        else {
            // A surrogate pair goes out whole.
            const int n = (*texto >= 0xD800 && *texto < 0xDC00 && texto[1]) ? 2 : 1;
            char utf8[8];
            const int bytes =
                WideCharToMultiByte(CP_UTF8, 0, texto, n, utf8, sizeof utf8, NULL, NULL);
            fwrite(utf8, 1, (size_t)(bytes > 0 ? bytes : 0), stdout);
            texto += n - 1;
        }
    }
}

// A property's value as the element gives it; VT_EMPTY when the element does not support it.
static VARIANT valor(NoUia no, int id)
{
    VARIANT v;
    VariantInit(&v);
    if (FAILED(propriedade(no, id, &v)) ||
        (V_VT(&v) == VT_UNKNOWN && V_UNKNOWN(&v) == valorNaoSuportado)) {
        VariantClear(&v);
        VariantInit(&v);
    }
    return v;
}

static void escreveTextoDe(NoUia no, int id)
{
    VARIANT v = valor(no, id);
    if (V_VT(&v) == VT_BSTR)
        escreveTexto(V_BSTR(&v));
    VariantClear(&v);
}

static void escreveTipo(NoUia no)
{
    VARIANT v = valor(no, PROP_TIPO);
    const int id = V_VT(&v) == VT_I4 ? V_I4(&v) : 0;
    VariantClear(&v);
    for (size_t i = 0; i < sizeof tipos / sizeof *tipos; ++i)
        if (tipos[i].id == id) {
            escreve(tipos[i].nome);
            return;
        }
    printf("%d", id);
}

static void escreveEstados(NoUia no)
{
    static const struct
    {
        int propriedade;
        const char *nome;
    } estados[] = {
        {PROP_TEM_FOCO, "focused"},      {PROP_FOCAVEL, "focusable"},
        {PROP_HABILITADO, "enabled"},    {PROP_FORA_DA_TELA, "offscreen"},
        {PROP_TEM_TEXTO, "TextPattern"},
    };
    const char *separador = "";
    for (size_t i = 0; i < sizeof estados / sizeof *estados; ++i) {
        VARIANT v = valor(no, estados[i].propriedade);
        if (V_VT(&v) == VT_BOOL) {
            // Of the states denied, only the text pattern's is written, "-TextPattern": a
            // page must have one, and telling "no" from "cannot tell" shows which it is.
            const int sim = V_BOOL(&v) != VARIANT_FALSE;
            if (sim || estados[i].propriedade == PROP_TEM_TEXTO) {
                printf("%s%s%s", separador, sim ? "" : "-", estados[i].nome);
                separador = ",";
            }
        }
        VariantClear(&v);
    }
    VARIANT v = valor(no, PROP_RETANGULO);
    if (V_VT(&v) == (VT_ARRAY | VT_R8) && V_ARRAY(&v)->rgsabound[0].cElements == 4) {
        const double *r = V_ARRAY(&v)->pvData;
        printf("%s%.0fx%.0f+%.0f+%.0f", separador, r[2], r[3], r[0], r[1]);
    }
    VariantClear(&v);
}

// The element UiaNavigate reached from no in the direction given, or NULL.
static NoUia vizinho(NoUia no, int direcao)
{
    SAFEARRAY *dados = NULL;
    BSTR estrutura = NULL;
    NoUia achado = NULL;
    if (SUCCEEDED(navega(no, direcao, &todos, &soOElemento, &dados, &estrutura)) && dados) {
        LONG indices[2] = {0, 0};
        VARIANT v;
        VariantInit(&v);
        if (SUCCEEDED(SafeArrayGetElement(dados, indices, &v)) && FAILED(noDoVariante(&v, &achado)))
            achado = NULL;
        VariantClear(&v);
        SafeArrayDestroy(dados);
    }
    SysFreeString(estrutura);
    return achado;
}

// Far more elements than a window of this program has: a tree that loops stops here.
enum
{
    LIMITE_DE_ELEMENTOS = 400,
    LIMITE_DE_PROFUNDIDADE = 12
};
static int elementos;

static void escreveArvore(NoUia no, int profundidade)
{
    if (++elementos > LIMITE_DE_ELEMENTOS)
        return;
    printf("%d\t", profundidade);
    escreveTipo(no);
    escreve("\t");
    escreveTextoDe(no, PROP_NOME);
    escreve("\t");
    escreveEstados(no);
    escreve("\t");
    escreveTextoDe(no, PROP_AJUDA);
    escreve("\t");
    escreveTextoDe(no, PROP_DESCRICAO);
    escreve("\n");
    fflush(stdout);
    if (profundidade >= LIMITE_DE_PROFUNDIDADE)
        return;
    for (NoUia filho = vizinho(no, PRIMEIRO_FILHO); filho;) {
        escreveArvore(filho, profundidade + 1);
        NoUia proximo = elementos > LIMITE_DE_ELEMENTOS ? NULL : vizinho(filho, PROXIMO_IRMAO);
        soltaNo(filho);
        filho = proximo;
    }
}

// Called on UI Automation's own thread, once per focus change.
static void WINAPI focoMudou(struct ArgumentosDoEvento *argumentos, SAFEARRAY *dados, BSTR arvore)
{
    (void)arvore;
    if (!argumentos || argumentos->evento != EVENTO_FOCO || !dados)
        return;
    LONG indices[2] = {0, 0};
    VARIANT v;
    VariantInit(&v);
    NoUia no = NULL;
    if (SUCCEEDED(SafeArrayGetElement(dados, indices, &v)) && SUCCEEDED(noDoVariante(&v, &no))) {
        EnterCriticalSection(&saida);
        escreve("foco\t");
        escreveTipo(no);
        escreve("\t");
        escreveTextoDe(no, PROP_NOME);
        // The parent too: a reader names what the focus has newly entered, a menu by its own.
        NoUia pai = vizinho(no, PAI);
        escreve("\t");
        if (pai) {
            escreveTipo(pai);
            escreve("\t");
            escreveTextoDe(pai, PROP_NOME);
            soltaNo(pai);
        } else
            escreve("\t");
        escreve("\n");
        fflush(stdout);
        LeaveCriticalSection(&saida);
        soltaNo(no);
    }
    VariantClear(&v);
}

static const wchar_t *titulo;
static HWND janela;

static BOOL CALLBACK procura(HWND candidata, LPARAM naoUsado)
{
    (void)naoUsado;
    wchar_t texto[512] = {0};
    DWORD_PTR copiados = 0;
    if (!IsWindowVisible(candidata))
        return TRUE;
    SendMessageTimeoutW(candidata, WM_GETTEXT, sizeof texto / sizeof *texto, (LPARAM)texto,
                        SMTO_ABORTIFHUNG, 2000, &copiados);
    if (wcscmp(texto, titulo) != 0)
        return TRUE;
    janela = candidata;
    return FALSE;
}

static int carrega(void)
{
    HMODULE dll = LoadLibraryW(L"uiautomationcore.dll");
    if (!dll)
        return 0;
        // Through a function type without arguments, the one cast between function types that
        // MinGW's warnings allow.
#define TOMA(variavel, nome)                                                                       \
    ((variavel) = (__typeof__(variavel))(void (*)(void))GetProcAddress(dll, nome))
    return TOMA(noDaJanela, "UiaNodeFromHandle") && TOMA(navega, "UiaNavigate") &&
           TOMA(propriedade, "UiaGetPropertyValue") &&
           TOMA(noDoVariante, "UiaHUiaNodeFromVariant") && TOMA(soltaNo, "UiaNodeRelease") &&
           TOMA(acompanha, "UiaAddEvent") && TOMA(deixa, "UiaRemoveEvent") &&
           TOMA(naoSuportado, "UiaGetReservedNotSupportedValue");
#undef TOMA
}

int wmain(int argc, wchar_t **argv)
{
    if (argc < 3 || (wcscmp(argv[1], L"arvore") != 0 && wcscmp(argv[1], L"foco") != 0))
        return 2;
    titulo = argv[2];
    // Lines end in "\n" alone, as the reader on the other side of the pipe splits them.
    _setmode(_fileno(stdout), _O_BINARY);
    InitializeCriticalSection(&saida);
    CoInitializeEx(NULL, COINIT_MULTITHREADED);
    if (!carrega() || FAILED(naoSuportado(&valorNaoSuportado)))
        return 4;
    EnumWindows(procura, 0);
    if (!janela)
        return 3;
    NoUia raiz = NULL;
    if (FAILED(noDaJanela(janela, &raiz)) || !raiz)
        return 4;
    if (wcscmp(argv[1], L"arvore") == 0) {
        escreveArvore(raiz, 0);
        soltaNo(raiz);
        return 0;
    }
    EventoUia evento = NULL;
    if (FAILED(acompanha(raiz, EVENTO_FOCO, focoMudou, ESCOPO_SUBARVORE, NULL, 0, &soOElemento,
                         &evento)))
        return 4;
    EnterCriticalSection(&saida);
    escreve("pronto\n");
    fflush(stdout);
    LeaveCriticalSection(&saida);
    char linha[64];
    while (fgets(linha, sizeof linha, stdin) && strncmp(linha, "fim", 3) != 0) {
    }
    deixa(evento);
    soltaNo(raiz);
    return 0;
}
