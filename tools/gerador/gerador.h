// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>

// Each step reads its sources (texts, fonts, drawings) below `entrada`, the repository's assets
// folder, and writes its pictures below `saida`, creating subfolders as needed. It returns false
// after saying what went wrong, through falha.

// The generator's one way to fail: says on stderr, in its name, what went wrong and where (a
// file, or a file and line), and returns false.
bool falha(const QString &onde, const QString &erro);

// pages/diaNN.gif and pages/diaNN@2x.gif from messages/diaNN.txt, for NN = 01 .. 31
bool gerarPaginas(const QDir &entrada, const QDir &saida);
// icon/mensagens.ico from the drawings icon/livros-16.txt and icon/livros-32.txt
bool gerarIcone(const QDir &entrada, const QDir &saida);
// icon/mensagens-16.png, -32.png, -48.png and -256.png, the same books for the desktop's icon theme
bool gerarIconeGrande(const QDir &entrada, const QDir &saida);
// about/sobre.jpg, the About window's painting
bool gerarSobre(const QDir &entrada, const QDir &saida);
