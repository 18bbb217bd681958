// Places on the page, in page pixels, and what the program makes of them. The client
// area's top-left is (3, 29), its drawing area's (5, 31).
'use strict';

// The exact title of the window: 111 characters, runs of three, seventeen and six spaces.
const CAPTION = 'Dulvo   SingleCylinder SingleShaft Pin Section                 ' +
  'Use: SpaceBar + - / * mouse , .      ESC to Quit';

const PLACES = {
  offTheWindow: { x: 1023, y: 767 },   // on the frame's edge: no motion reaches the program
  onTheBorder: { x: 4, y: 30 },        // a click counts, a motion sets no pace
  topLeftPixel: { x: 5, y: 31 },       // pace count 0
  bottomRightPixel: { x: 1018, y: 764 },  // the largest pace count without a button held
  middlePixel: { x: 505, y: 331 },     // about 2,600, with room above and below
  aboveTheWindow: { x: 505, y: 10 },   // over the title bar, outside the client area
};

// The pace count at the bottom-right pixel, X x 30 x Y with X = 1013 x 14.882806 / 1014
// and Y = 733 / 25.6: how many microseconds a pass there counts.
const BOTTOM_RIGHT_COUNT = (1013 * 14.882806 / 1014) * 30 * (733 / 25.6);

module.exports = { CAPTION, PLACES, BOTTOM_RIGHT_COUNT };
