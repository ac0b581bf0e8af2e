// The save folder of the page: the game's saves and preferences, kept in the browser's IndexedDB.
//
// Before the game starts, the folder is filled from the database (the game reads its save only
// after that); after each write of a save or of the preferences the program asks for a copy back
// (Module.gloamwhirlSaves.persist), so a save is kept once the game has written it.
//
// Two tabs of the game share one database, and a copy back replaces the database's folder with
// the tab's own: only one tab at a time may write, the one that holds the Web Lock
// "gloamwhirl-saves". Another tab plays on and says that its progress is not kept. Where
// storage cannot be used (a private window, no quota, no IndexedDB), the page says so once and
// the game plays with saves that last until the page closes.
//
// Module.gloamwhirlSaves.state: "opening", then "kept", "other-tab" or "not-kept"; the page
// shows Module.onSaveWarning's text (index.html).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var FOLDER = '/saves';
  var LOCK = 'gloamwhirl-saves';
  // written: the writes of saves and preferences so far; synced: how many of them are in the
  // database (window.gloamwhirl.saves), so a reload after it keeps them.
  var saves = { state: 'opening', syncing: false, again: false, told: false, written: 0, synced: 0 };
  Module['gloamwhirlSaves'] = saves;
  ENV['GLOAMWHIRL_SAVE_DIR'] = FOLDER;
  FS.mkdir(FOLDER);

  function settle(state, warning) {
    saves.state = state;
    document.documentElement.dataset.saves = state;
    if (warning && !saves.told) {
      saves.told = true;
      if (Module['onSaveWarning']) Module['onSaveWarning'](warning);
    }
  }
  var NOT_KEPT = 'This browser does not let the game keep its progress here (a private window, or no storage left): you can play, but your progress will not be kept.';
  var OTHER_TAB = 'The game is open in another tab, which keeps the progress: what you play here will not be kept.';

  function count() {
    window.gloamwhirl = window.gloamwhirl || {};
    window.gloamwhirl.saves = saves.synced;
  }
  count();

  saves.persist = function (isWrite) {
    if (isWrite !== false) saves.written++;
    if (saves.state !== 'kept') return;
    // One copy at a time; a write meanwhile makes one more copy after it.
    if (saves.syncing) {
      saves.again = true;
      return;
    }
    saves.syncing = true;
    var upTo = saves.written;
    FS.syncfs(false, function (error) {
      saves.syncing = false;
      if (error) {
        settle('not-kept', NOT_KEPT);
        return;
      }
      saves.synced = upTo;
      count();
      if (saves.again) {
        saves.again = false;
        saves.persist(false);
      }
    });
  };

  // The tab that may write: the holder of the lock, kept until the tab closes. Without Web Locks
  // every tab writes, each save a whole file.
  function whoWrites(done) {
    if (!navigator.locks || !navigator.locks.request) {
      done(true);
      return;
    }
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      done(!!lock);
      return lock ? new Promise(function () {}) : undefined;
    }).catch(function () {
      done(true);
    });
  }

  // Without IndexedDB at all the storage layer would stop the program: the folder stays in memory.
  var database;
  try {
    database = window.indexedDB;
  } catch (error) {
    database = null;
  }
  if (!database) {
    settle('not-kept', NOT_KEPT);
    return;
  }
  addRunDependency('gloamwhirl-saves');
  try {
    FS.mount(IDBFS, {}, FOLDER);
  } catch (error) {
    settle('not-kept', NOT_KEPT);
    removeRunDependency('gloamwhirl-saves');
    return;
  }
  whoWrites(function (writer) {
    FS.syncfs(true, function (error) {
      if (error) {
        settle('not-kept', NOT_KEPT);
      } else if (writer) {
        settle('kept', null);
      } else {
        settle('other-tab', OTHER_TAB);
      }
      removeRunDependency('gloamwhirl-saves');
    });
  });
});
