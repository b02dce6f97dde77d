// SPDX-License-Identifier: GPL-2.0-or-later
// The phone's own keyboard for the game's text prompts. A canvas takes no text, so while
// a line editor waits the page holds a transparent text field over the screen: it takes
// the focus when the prompt opens after a touch, and again on a tap while it is open, and
// what the field holds is sent on to the game as the keys a desktop keyboard sends
// (characters, Backspace, Enter). Whatever a phone's keyboard does to the field (a word
// put in at once, a word corrected, a letter taken back) reaches the game as the
// Backspaces and characters that make the game's line the field's. The game's editor
// judges the result as it judges keys: its limit, its beep.
'use strict';

window.OvatiumTyping = function(field, canvas) {
  let open = false;
  let send = null;   // hands one character code to the game
  let sent = '';     // the field's text as the game has it
  let touched = matchMedia('(pointer: coarse)').matches;

  // The PC's printable characters; anything else (an emoji, an accented letter) no key
  // of its keyboard sends.
  const printable = (text) => text.replace(/[^\x20-\x7e]/g, '');

  function sync() {
    if (!open) return;
    const now = printable(field.value);
    let same = 0;
    while (same < sent.length && same < now.length && sent[same] === now[same]) same++;
    for (let i = sent.length; i > same; i--) send(8);
    for (let i = same; i < now.length; i++) send(now.charCodeAt(i));
    sent = now;
  }

  function enter() {
    sync();
    send(13);
  }

  field.addEventListener('input', sync);
  // The keyboard's Go or Done key: a keydown for Enter on most phones, a submit on others.
  field.form.addEventListener('submit', (e) => {
    e.preventDefault();
    if (open) enter();
  });
  // Keys pressed in the field are the field's: its text goes on by the input events.
  // This listener comes before the game's (both on the window, capturing), so the game
  // never sees the key as well; Enter goes in turn after the text before it.
  window.addEventListener('keydown', (e) => {
    if (e.target !== field || !open) return;
    if (e.key === 'Enter') {
      e.preventDefault();
      e.stopImmediatePropagation();
      if (!e.repeat && !e.isComposing) enter();
    } else if (e.key.length === 1 || ['Backspace', 'Delete', 'Unidentified', 'Process'].includes(e.key)) {
      e.stopImmediatePropagation();
    }
  }, true);

  function focus() {
    field.value = sent;
    field.focus({preventScroll: true});
  }
  // A tap opens the keyboard: the browser shows it only for a focus that a gesture makes.
  canvas.addEventListener('touchend', () => {
    touched = true;
    if (open) focus();
  });
  canvas.addEventListener('pointerdown', (e) => {
    touched = e.pointerType === 'touch' || e.pointerType === 'pen';
  });

  return {
    prompt(isOpen, sender) {
      open = isOpen;
      send = sender;
      sent = '';
      field.value = '';
      if (open && touched) focus();
      // The keyboard closes with the prompt.
      if (!open && document.activeElement === field) field.blur();
    },
  };
};
