// The frame buffer reader and the PNG writer, on small XWD images made here: Xvfb's own
// layout (32 bits, blue first) and the general path (24 bits, most significant byte first).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';
import { decodeXwd, screenColourAt } from './screen-image.js';

const WIDTH = 3;
const HEIGHT = 2;
// Row after row, "#rrggbb".
const COLOURS = ['#ff0000', '#00ff00', '#0000ff', '#123456', '#abcdef', '#000001'];

/** An XWD image of COLOURS with `bitsPerPixel`, `byteOrder` (0: least significant first) and a two-entry colour map. */
function xwdImage({ bitsPerPixel, byteOrder, padding = 4 }) {
  const fields = 25;
  const name = Buffer.from('screen\0');
  const headerSize = fields * 4 + name.length;
  const colourCount = 2;
  const step = bitsPerPixel / 8;
  const bytesPerLine = WIDTH * step + padding;
  const header = Buffer.alloc(fields * 4);
  const values = [headerSize, 7, 2, 24, WIDTH, HEIGHT, 0, byteOrder, 32, byteOrder, 32, bitsPerPixel, bytesPerLine, 4,
    0xff0000, 0xff00, 0xff, 8, 256, colourCount, WIDTH, HEIGHT, 0, 0, 0];
  values.forEach((value, i) => header.writeUInt32BE(value, i * 4));
  const pixels = Buffer.alloc(bytesPerLine * HEIGHT, 0xee); // padding and unused bytes are noise
  COLOURS.forEach((colour, i) => {
    const at = Math.floor(i / WIDTH) * bytesPerLine + (i % WIDTH) * step;
    const value = parseInt(colour.slice(1), 16) + (bitsPerPixel === 32 ? 0x77000000 : 0);
    if (byteOrder === 0) pixels.writeUIntLE(value, at, step);
    else pixels.writeUIntBE(value, at, step);
  });
  return Buffer.concat([header, name, Buffer.alloc(colourCount * 12, 0x55), pixels]);
}

const LAYOUTS = [
  ['32 bits, least significant byte first (Xvfb)', { bitsPerPixel: 32, byteOrder: 0 }],
  ['24 bits, most significant byte first', { bitsPerPixel: 24, byteOrder: 1, padding: 3 }],
];

for (const [name, layout] of LAYOUTS) {
  test(`XWD ${name}: every pixel's colour, from the whole picture and from the file alone`, () => {
    const bytes = xwdImage(layout);
    const picture = decodeXwd(bytes);
    assert.deepEqual([picture.width, picture.height], [WIDTH, HEIGHT]);
    const read = [];
    for (let y = 0; y < HEIGHT; y += 1) for (let x = 0; x < WIDTH; x += 1) read.push(picture.colourAt(x, y));
    assert.deepEqual(read, COLOURS);

    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'kelvra-xwd-')), 'Xvfb_screen0');
    try {
      fs.writeFileSync(file, bytes);
      assert.equal(screenColourAt(file, 1, 1), '#abcdef');
      assert.throws(() => screenColourAt(file, WIDTH, 0), /off the 3x2 screen/);
    } finally {
      fs.rmSync(path.dirname(file), { recursive: true, force: true });
    }
  });
}

test('a crop keeps the pixels inside the box, clipped to the picture; a box off the picture is refused', () => {
  const picture = decodeXwd(xwdImage(LAYOUTS[0][1]));
  const part = picture.crop({ x: 1, y: 0, width: 5, height: 5 });
  assert.deepEqual([part.width, part.height], [2, 2]);
  assert.deepEqual([part.colourAt(0, 0), part.colourAt(1, 0), part.colourAt(0, 1), part.colourAt(1, 1)], ['#00ff00', '#0000ff', '#abcdef', '#000001']);
  assert.throws(() => picture.crop({ x: 3, y: 0, width: 2, height: 2 }), /off the picture/);
  assert.throws(() => picture.colourAt(0, 2), /outside/);
});

test('the PNG holds the picture: size in its header, the rows (filter byte 0) in its data', () => {
  const png = decodeXwd(xwdImage(LAYOUTS[0][1])).png();
  assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20), png[24], png[25]], [WIDTH, HEIGHT, 8, 2]);
  const dataAt = png.indexOf('IDAT');
  const rows = zlib.inflateSync(png.subarray(dataAt + 4, dataAt + 4 + png.readUInt32BE(dataAt - 4)));
  const expected = Buffer.concat([0, 1].map((y) => Buffer.concat([Buffer.from([0]), ...COLOURS.slice(y * WIDTH, (y + 1) * WIDTH).map((c) => Buffer.from(c.slice(1), 'hex'))])));
  assert.deepEqual(rows, expected);
  assert.ok(png.subarray(-12).includes('IEND'));
});

test('an image this reader does not know is refused, not misread', () => {
  const eightBit = xwdImage(LAYOUTS[0][1]);
  eightBit.writeUInt32BE(8, 11 * 4);
  assert.throws(() => decodeXwd(eightBit), /8 bits per pixel/);
  const whole = xwdImage(LAYOUTS[0][1]);
  assert.throws(() => decodeXwd(whole.subarray(0, whole.length - 1)), /cut short/);
  assert.throws(() => decodeXwd(Buffer.alloc(10)), /too short/);
});
