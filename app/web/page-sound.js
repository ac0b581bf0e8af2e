// Browsers start a page's sound only after a gesture. The game's sound (OpenAL on a Web Audio
// context) starts playing from the start all the same, silently; the first touch, click or key
// resumes the context, and what should already be playing (the title's music) is heard from
// then on. The listeners only listen: the gesture still does what it does in the game.
//
// While the page is hidden the program pauses the sound device itself; a gesture does not resume
// it then. document.documentElement.dataset.sound: the context's state ("suspended", "running").
(function () {
  function context() {
    return typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
  }
  function show() {
    var audio = context();
    if (audio) document.documentElement.dataset.sound = audio.state;
  }
  function resume() {
    var audio = context();
    if (!audio || AL.paused || audio.state !== 'suspended') return;
    audio.resume().then(show, show);
  }
  // pointerup and touchend are what a phone's browser takes as the gesture; keydown and
  // mousedown a desktop's.
  ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'].forEach(function (type) {
    document.addEventListener(type, resume, { capture: true, passive: true });
  });
  Module['gloamwhirlSound'] = { resume: resume, state: function () { var audio = context(); return audio ? audio.state : 'none'; } };
  setInterval(show, 500);
})();
