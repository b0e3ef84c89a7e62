// The virtual screen's picture, read from the frame buffer Xvfb keeps in a file (its -fbdir
// option: the screen memory is that file, in XWD format). Reading it is no X request: a
// screenshot never holds the X server, unlike a grabbing capture (ImageMagick's `import` grabs
// the server while it reads, and a grabber starved of the processor then stops every X client,
// the station's windows included). PNG files are written here too, without other programs.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const XWD_FILE_VERSION = 7;
const XWD_COLOUR_BYTES = 12;
const XWD_FIELDS = [
  'headerSize', 'fileVersion', 'pixmapFormat', 'pixmapDepth', 'width', 'height', 'xOffset', 'byteOrder', 'bitmapUnit',
  'bitmapBitOrder', 'bitmapPad', 'bitsPerPixel', 'bytesPerLine', 'visualClass', 'redMask', 'greenMask', 'blueMask',
  'bitsPerRgb', 'colormapEntries', 'colourCount',
];

/** An RGB picture: `pixels` holds 3 bytes per pixel, row after row. */
export class Picture {
  constructor(width, height, pixels = Buffer.alloc(width * height * 3)) {
    this.width = width;
    this.height = height;
    this.pixels = pixels;
  }

  /** The colour at (x, y) as "#rrggbb"; throws outside the picture. */
  colourAt(x, y) {
    if (!(x >= 0 && y >= 0 && x < this.width && y < this.height)) throw new Error(`(${x}, ${y}) is outside the ${this.width}x${this.height} picture`);
    const at = (Math.floor(y) * this.width + Math.floor(x)) * 3;
    return `#${this.pixels.subarray(at, at + 3).toString('hex')}`;
  }

  /** The part inside the box { x, y, width, height }, clipped to the picture. */
  crop({ x, y, width, height }) {
    const left = Math.max(0, Math.floor(x));
    const top = Math.max(0, Math.floor(y));
    const right = Math.min(this.width, Math.floor(x + width));
    const bottom = Math.min(this.height, Math.floor(y + height));
    if (right <= left || bottom <= top) throw new Error(`the box ${JSON.stringify({ x, y, width, height })} is off the picture`);
    const part = new Picture(right - left, bottom - top);
    for (let row = top; row < bottom; row += 1) {
      this.pixels.copy(part.pixels, (row - top) * part.width * 3, (row * this.width + left) * 3, (row * this.width + right) * 3);
    }
    return part;
  }

  /** The picture as a PNG file's bytes (8-bit RGB). */
  png() {
    const rows = Buffer.alloc((this.width * 3 + 1) * this.height);
    for (let row = 0; row < this.height; row += 1) {
      this.pixels.copy(rows, row * (this.width * 3 + 1) + 1, row * this.width * 3, (row + 1) * this.width * 3);
    }
    const header = Buffer.alloc(13);
    header.writeUInt32BE(this.width, 0);
    header.writeUInt32BE(this.height, 4);
    header.set([8, 2, 0, 0, 0], 8); // 8 bits, RGB, deflate, no filter method, no interlace
    const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    return Buffer.concat([signature, pngChunk('IHDR', header), pngChunk('IDAT', zlib.deflateSync(rows, { level: 1 })), pngChunk('IEND', Buffer.alloc(0))]);
  }

  /** Writes the picture as a PNG file (its folder made as needed); returns the file. */
  savePng(file) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, this.png());
    return file;
  }
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function pngChunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const typed = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(typed));
  return Buffer.concat([length, typed, crc]);
}

/** The shift that brings a colour mask's lowest bit to bit 0. */
const shiftOf = (mask) => 31 - Math.clz32(mask & -mask);

const XWD_HEADER_BYTES = XWD_FIELDS.length * 4;

/**
 * The fields of an XWD image's header (a 24- or 32-bit true-colour Z pixmap, as Xvfb keeps
 * its screen), with `start`, where the pixels begin; throws on anything else.
 */
function xwdHeader(bytes) {
  if (bytes.length < XWD_HEADER_BYTES) throw new Error('not an XWD image: too short');
  const header = Object.fromEntries(XWD_FIELDS.map((name, i) => [name, bytes.readUInt32BE(i * 4)]));
  if (header.fileVersion !== XWD_FILE_VERSION) throw new Error(`not an XWD image (version ${header.fileVersion})`);
  if (header.pixmapFormat !== 2 || ![24, 32].includes(header.bitsPerPixel)) {
    throw new Error(`an XWD image this reader does not know: format ${header.pixmapFormat}, ${header.bitsPerPixel} bits per pixel`);
  }
  return { ...header, start: header.headerSize + header.colourCount * XWD_COLOUR_BYTES };
}

/** The reader of one pixel's value at a byte offset of `bytes`, in the image's byte order. */
const pixelReader = (header, bytes) =>
  header.byteOrder === 0 ? (at) => bytes.readUIntLE(at, header.bitsPerPixel / 8) : (at) => bytes.readUIntBE(at, header.bitsPerPixel / 8);

/** "#rrggbb" of a pixel value. */
function colourOf(header, value) {
  const channel = (mask) => ((value & mask) >>> shiftOf(mask)).toString(16).padStart(2, '0');
  return `#${channel(header.redMask)}${channel(header.greenMask)}${channel(header.blueMask)}`;
}

/** A picture of an XWD image; throws on one this reader does not know. */
export function decodeXwd(bytes) {
  const header = xwdHeader(bytes);
  const { width, height, bitsPerPixel, bytesPerLine, redMask, greenMask, blueMask, start } = header;
  if (bytes.length < start + bytesPerLine * height) throw new Error('the XWD image is cut short');
  const step = bitsPerPixel / 8;
  const read = pixelReader(header, bytes);
  const channels = [redMask, greenMask, blueMask].map((mask) => ({ mask, shift: shiftOf(mask) }));
  const picture = new Picture(width, height);
  let out = 0;
  if (bitsPerPixel === 32 && header.byteOrder === 0 && redMask === 0xff0000 && greenMask === 0xff00 && blueMask === 0xff) {
    // Xvfb's own layout (blue, green, red, unused in each 4 bytes): copied without decoding.
    for (let y = 0; y < height; y += 1) {
      for (let x = 0, at = start + y * bytesPerLine; x < width; x += 1, at += 4) {
        picture.pixels[out++] = bytes[at + 2];
        picture.pixels[out++] = bytes[at + 1];
        picture.pixels[out++] = bytes[at];
      }
    }
    return picture;
  }
  for (let y = 0; y < height; y += 1) {
    for (let x = 0, at = start + y * bytesPerLine; x < width; x += 1, at += step) {
      const value = read(at);
      for (const { mask, shift } of channels) picture.pixels[out++] = (value & mask) >>> shift;
    }
  }
  return picture;
}

/** The screen as it is now, from the frame buffer file of its Xvfb. */
export function readScreen(framebufferFile) {
  return decodeXwd(fs.readFileSync(framebufferFile));
}

/** The colour of one pixel of the screen as "#rrggbb", read from its frame buffer file alone. */
export function screenColourAt(framebufferFile, x, y) {
  const fd = fs.openSync(framebufferFile, 'r');
  try {
    const head = Buffer.alloc(XWD_HEADER_BYTES);
    fs.readSync(fd, head, 0, head.length, 0);
    const header = xwdHeader(head);
    if (!(x >= 0 && y >= 0 && x < header.width && y < header.height)) throw new Error(`(${x}, ${y}) is off the ${header.width}x${header.height} screen`);
    const pixel = Buffer.alloc(header.bitsPerPixel / 8);
    fs.readSync(fd, pixel, 0, pixel.length, header.start + Math.floor(y) * header.bytesPerLine + Math.floor(x) * pixel.length);
    return colourOf(header, pixelReader(header, pixel)(0));
  } finally {
    fs.closeSync(fd);
  }
}
