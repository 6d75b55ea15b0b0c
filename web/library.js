// JS library of the web host. SDL's audio calls helpers that emscripten only links when some
// library function asks for them: this one does, and the host calls it once at start-up.
mergeInto(LibraryManager.library, {
  tw_web_link_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  tw_web_link_audio_helpers: function() {},
});
