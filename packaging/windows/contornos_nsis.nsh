; SPDX-License-Identifier: MIT
; Where NSIS falls short of a Portuguese installer, mended for NSIS.template.in, which calls these
; and knows nothing else of them.
;
; - NSIS writes the space needed and available with a decimal point, in its own code
;   (Source/exehead/Ui.c, 3.08), where Portuguese writes a comma: EspacoComVirgula,
;   called from .onVerifyInstDir, which NSIS runs right after writing them each time the folder
;   changes, puts the comma in. It goes when NSIS formats sizes by the language.
; - NSIS ends the folder it reads through InstallDirRegKey with a backslash (3.08), which the
;   folder page then shows: PastaSemBarraNoFim, called from .onInit, takes it off. It goes when
;   NSIS stops adding it.

!macro EspacoComVirgula
  FindWindow $0 "#32770" "" $HWNDPARENT
  ${If} $0 != 0
    ${ForEach} $1 1023 1024 + 1  ; the space needed, the space available
      GetDlgItem $2 $0 $1
      ${NSD_GetText} $2 $3
      ${WordReplace} $3 "." "," "+" $3
      ${NSD_SetText} $2 $3
    ${Next}
  ${EndIf}
!macroend

!macro PastaSemBarraNoFim
  ; NSIS leaves the backslash off wherever a script reads $INSTDIR (but for a drive's root), not
  ; in what the variable holds: writing back what is read stores it without.
  StrCpy $INSTDIR $INSTDIR
!macroend
