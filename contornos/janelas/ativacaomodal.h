// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// While a modal window is open, activating a window it blocks gives the activation back to the
// modal window; once the modal window goes away, its owner gets the keyboard back.
namespace AtivacaoModal {
// Starts watching which window the platform activates; once is enough for the whole run.
void acompanha();
// Gives the keyboard back to the owner of a modal window that has just gone away.
void devolveAo(QWidget *dono);
// Activates the modal window that is open, once the event being handled is done.
void retomaModal();
} // namespace AtivacaoModal
