// The canvas's backing store at no more than twice its CSS size. SDL sizes the canvas at the device's
// pixel ratio (and the game's screen follows the canvas); phones of 2.5-3x would draw 1.6-2.3 times
// the pixels of 2x for a picture the eye barely tells apart, and a software WebGL (SwiftShader, on
// machines without a GPU) then misses frames. The browser scales the canvas up to the device's pixels.
// ?dpr=N in the page's address sets another cap (tests, measurements).
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    var asked = Number(new URLSearchParams(location.search).get('dpr'));
    var cap = asked > 0 ? asked : 2;
    return Math.min(devicePixelRatio || 1, cap);
  },
});
