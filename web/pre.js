// The page's side of the game: the data folder kept in the browser's IndexedDB, sound from the first
// tap, the tab's visibility, the game's log on the console, the save code's box, and the read-only
// status the page (and the browser test) can ask for.

// The saved game comes back from IndexedDB before the game starts, so its first load reads it.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // WebGL that the processor draws itself (SwiftShader, llvmpipe: no graphics card, or a headless
  // browser) is slower than SDL's own software renderer, which then draws instead. ?renderer=NAME
  // picks one (opengles2 or software), for comparing the two.
  var renderer = new URLSearchParams(location.search).get('renderer') || (cpuDrawnWebGL() ? 'software' : '');
  if (renderer) ENV['SDL_RENDER_DRIVER'] = renderer;
  FS.mkdir('/bastivor');
  FS.mount(IDBFS, {}, '/bastivor');
  addRunDependency('bastivor-store');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Bastivor: no saved game could be read from IndexedDB (' + error + '); starting fresh');
    removeRunDependency('bastivor-store');
  });
});

function cpuDrawnWebGL() {
  var gl = document.createElement('canvas').getContext('webgl');
  if (!gl) return false;
  var info = gl.getExtension('WEBGL_debug_renderer_info');
  var name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
  var lose = gl.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();
  return /SwiftShader|llvmpipe|softpipe|Software/i.test(name);
}

// The game logs to stderr as on the desktop; the console gets each line at its level.
Module['print'] = function (text) { console.log(text); };
Module['printErr'] = function (text) {
  if (/\] \[(error|critical)\] /.test(text)) console.error(text);
  else if (/\] \[warning\] /.test(text)) console.warn(text);
  else console.log(text);
};

Module['setStatus'] = function (text) {
  var status = document.getElementById('status');
  if (status) status.textContent = text;
};
Module['onRuntimeInitialized'] = function () {
  var status = document.getElementById('status');
  if (status) status.remove();
};

// Browsers keep sound off until the player first touches the page. SDL's sound asks for this helper
// (Emscripten's own is left out of the build unless named); a touch counts as the player's own only
// once it ends, so every kind of first press is listened for.
var autoResumeAudioContext = function (context) {
  function resume() {
    if (context.state === 'suspended') context.resume();
  }
  ['pointerdown', 'pointerup', 'touchend', 'keydown', 'mousedown'].forEach(function (name) {
    window.addEventListener(name, resume, true);
  });
};

(function () {
  // A hidden or closing tab saves, as losing focus does on the desktop; coming back pays catch-up.
  function tellVisible(visible) {
    if (!Module['_bastivor_page_visible']) return;
    Module['_bastivor_page_visible'](visible ? 1 : 0);
    // What the hidden tab saved, read in the same moment, for the page (and the test) to compare with.
    if (!visible) window['bastivor']['atLastHide'] = window['bastivor'].status();
  }
  document.addEventListener('visibilitychange', function () {
    tellVisible(document.visibilityState === 'visible');
  });
  window.addEventListener('pagehide', function () { tellVisible(false); });
  window.addEventListener('pageshow', function (event) { if (event.persisted) tellVisible(true); });

  function ask(name, argument) {
    if (!Module['_' + name]) return null;
    var text = argument === undefined ? Module['ccall'](name, 'string', [], [])
                                      : Module['ccall'](name, 'string', ['string'], [argument]);
    return JSON.parse(text);
  }
  // Read-only: gold, towers, stage and how many saves reached IndexedDB; where the controls are.
  window['bastivor'] = {
    status: function () { return ask('bastivor_status'); },
    layout: function () { return ask('bastivor_layout'); },
    // Where the interface object of that name is on the page (null when it is not shown).
    rect: function (name) { return ask('bastivor_rect', name); },
    // The text of the label of that name or path ("SaveCodeDialog/Window/Title"; null when not shown).
    text: function (name) { return ask('bastivor_text', name); },
    // The files of the data folder, as the browser keeps them.
    files: function () { return FS.readdir('/bastivor').filter(function (f) { return f[0] !== '.'; }); }
  };
})();

// The save code's box (the game's clipboard in a page, src/app/web/page_clipboard.cpp). Export shows
// the code there, selected, with Copy; Import opens it empty for the player to paste into, and its
// Import button hands the text to the game, whose own check and question follow. Keys typed in the
// box stay in it: the game listens on the window and would take them (and Backspace) otherwise.
Module['codeBox'] = (function () {
  function part(id) { return document.getElementById(id); }
  function open(title, note, importing) {
    part('code-title').textContent = title;
    part('code-note').textContent = note;
    part('code-copy').hidden = importing;
    part('code-import').hidden = !importing;
    part('code-text').readOnly = !importing;
    part('code-box').hidden = false;
  }
  function close() {
    part('code-box').hidden = true;
    part('code-text').value = '';
    Module['canvas'].focus();
  }
  function copy() {
    var text = part('code-text');
    var note = part('code-note');
    text.focus();
    text.select();
    function byHand() {
      // Without the asynchronous clipboard (not allowed, or not a secure page) the selection is copied.
      var copied = false;
      try { copied = document.execCommand('copy'); } catch (e) { copied = false; }
      note.textContent = copied ? 'Copied to the clipboard.' : 'The code is selected: copy it (Ctrl+C, or hold and Copy).';
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text.value).then(function () {
        note.textContent = 'Copied to the clipboard.';
      }, byHand);
    } else {
      byHand();
    }
  }
  function give() {
    box.given = part('code-text').value;
    close();
    if (Module['_bastivor_code_given']) Module['_bastivor_code_given']();
  }
  var box = {
    given: '',
    show: function (code) {
      open('Your save code', 'Copy it and keep it, or import it on another device.', false);
      var text = part('code-text');
      text.value = code;
      text.focus();
      text.select();
    },
    ask: function () {
      open('Paste your save code', 'Then press Import: the game shows what the code holds before it replaces yours.', true);
      part('code-text').value = '';
      part('code-text').focus();
    }
  };
  function wire() {
    part('code-copy').addEventListener('click', copy);
    part('code-import').addEventListener('click', give);
    part('code-close').addEventListener('click', close);
    ['keydown', 'keyup', 'keypress'].forEach(function (name) {
      part('code-box').addEventListener(name, function (event) {
        event.stopPropagation();
        if (name === 'keydown' && event.key === 'Escape') close();
      });
    });
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wire);
  else wire();
  return box;
})();
