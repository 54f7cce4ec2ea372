"""Procedural detail textures, drawn with numpy from fixed seeds so every build is the same.

Each texture is a light, mostly grey pattern (values near 1) that the material's base colour
multiplies: one image serves every colour of its material, and stays small. Every pattern
tiles, because the noise under it is filtered in the frequency domain (periodic by nature).
"""
import numpy as np


def _noise(size, scale, seed):
    """Tileable smooth noise in -1..1 whose features are about `scale` pixels across."""
    rng = np.random.default_rng(seed)
    white = rng.standard_normal((size, size))
    fy = np.fft.fftfreq(size)[:, None]
    fx = np.fft.fftfreq(size)[None, :]
    radius = np.sqrt(fx * fx + fy * fy) * scale
    smooth = np.real(np.fft.ifft2(np.fft.fft2(white) * np.exp(-radius * radius * 4.0)))
    smooth -= smooth.mean()
    return smooth / (np.abs(smooth).max() + 1e-9)


def _grid(size):
    y, x = np.mgrid[0:size, 0:size].astype(np.float64)
    return x / size, y / size


def _rgb(value, tint=(1.0, 1.0, 1.0)):
    value = np.clip(value, 0.0, 1.0)
    return np.stack([value * tint[0], value * tint[1], value * tint[2]], axis=-1)


def wood(size=128, seed=11):
    """Grain along v: growth rings bent by slow noise, fine pores, a few darker streaks."""
    u, v = _grid(size)
    bend = _noise(size, 64, seed) * 0.35
    rings = np.sin((u * 14.0 + bend) * 2 * np.pi)
    rings = 0.5 + 0.5 * np.sign(rings) * np.abs(rings) ** 2.5
    rng = np.random.default_rng(seed + 1)
    pores = np.repeat(rng.standard_normal((size, 1)), size, axis=1).T * 0.5 + _noise(size, 1.5, seed + 2) * 0.5
    streak = _noise(size, 20, seed + 3)
    value = 0.84 + 0.06 * rings + 0.03 * pores - 0.04 * np.clip(streak, 0, 1)
    return _rgb(value, (1.0, 0.97, 0.93))


def fabric(size=128, seed=21):
    """A woven cloth: warp and weft threads crossing over and under, with slub in the yarn."""
    y, x = np.mgrid[0:size, 0:size]
    thread = 4
    over = ((x // thread) + (y // thread)) % 2 == 0
    across = 0.5 + 0.5 * np.cos((x % thread) / thread * 2 * np.pi - np.pi)
    along = 0.5 + 0.5 * np.cos((y % thread) / thread * 2 * np.pi - np.pi)
    weave = np.where(over, along, across)
    slub = _noise(size, 6, seed)
    value = 0.78 + 0.16 * (1 - weave) + 0.05 * slub
    return _rgb(value)


def leather(size=128, seed=31):
    """Pebbled grain: cells of a soft noise with dark creases between them."""
    n = _noise(size, 3, seed)
    crease = 1.0 - np.clip(np.abs(n) * 6.0, 0, 1)
    mottle = _noise(size, 24, seed + 1)
    value = 0.86 - 0.10 * crease + 0.06 * mottle
    return _rgb(value)


def metal(size=128, seed=41):
    """Brushed metal: fine streaks along u."""
    rng = np.random.default_rng(seed)
    lines = rng.standard_normal(size)[:, None] * np.ones((1, size))
    streaks = (lines + np.roll(lines, 1, 0) * 0.5) / 1.5
    value = 0.88 + 0.05 * streaks / (np.abs(streaks).max() + 1e-9) + 0.03 * _noise(size, 16, seed + 1)
    return _rgb(value)


def ceramic(size=64, seed=51):
    """Glazed ceramic: almost plain, a faint cloudiness in the glaze."""
    value = 0.95 + 0.04 * _noise(size, 20, seed)
    return _rgb(value)


def tiles(size=256, count=4, seed=61):
    """Square tiles with grout lines, each tile a slightly different shade."""
    y, x = np.mgrid[0:size, 0:size]
    cell = size // count
    i, j = x // cell, y // cell
    rng = np.random.default_rng(seed)
    shade = rng.uniform(0.9, 1.0, (count, count))[j % count, i % count]
    u, v = x % cell, y % cell
    edge = np.minimum(np.minimum(u, cell - 1 - u), np.minimum(v, cell - 1 - v))
    grout = edge < 2
    bevel = np.clip(edge / 5.0, 0, 1)
    value = np.where(grout, 0.5, shade * (0.92 + 0.08 * bevel) + 0.02 * _noise(size, 10, seed + 1))
    return _rgb(value)


def checker(size=256, count=4, seed=65):
    """Tiles laid in two tones (light and a darker shade of the same colour)."""
    rgb = tiles(size, count, seed)
    y, x = np.mgrid[0:size, 0:size]
    cell = size // count
    dark = ((x // cell) + (y // cell)) % 2 == 1
    return np.where(dark[..., None], rgb * 0.62, rgb)


def planks(size=256, boards=4, seed=67):
    """Floor boards along v: each board its own tone and grain, joints staggered, dark seams."""
    rng = np.random.default_rng(seed)
    grain = wood(size, seed + 1)[..., 0]
    y, x = np.mgrid[0:size, 0:size]
    width = size // boards
    board = x // width
    tone = rng.uniform(0.86, 1.0, boards)[board]
    joints = rng.integers(0, size, boards)[board]
    seam = ((x % width) < 2) | (((y - joints) % size) < 2)
    value = np.where(seam, 0.5, grain * tone)
    return _rgb(value, (1.0, 0.97, 0.93))


def carpet(size=128, seed=71):
    """A cut pile: dense speckle over soft patches."""
    rng = np.random.default_rng(seed)
    speckle = rng.uniform(-1, 1, (size, size))
    value = 0.86 + 0.07 * speckle + 0.05 * _noise(size, 12, seed + 1)
    return _rgb(value)


def plaster(size=64, seed=81):
    """Painted plaster: a faint roller texture for walls and ceilings."""
    value = 0.95 + 0.03 * _noise(size, 4, seed) + 0.02 * _noise(size, 30, seed + 1)
    return _rgb(value)


def leaves(size=128, seed=91):
    """Foliage: veins and light and dark patches."""
    u, v = _grid(size)
    vein = np.abs(np.sin((u + v * 0.3 + _noise(size, 24, seed) * 0.2) * 8 * np.pi))
    value = 0.72 + 0.2 * (vein ** 0.3) + 0.08 * _noise(size, 6, seed + 1)
    return _rgb(value)


def wallpaper(size=256, seed=97):
    """Striped paper: a broad stripe with a small five-petal sprig, half dropped from one
    stripe to the next, and a narrow plain stripe edged with fine lines; faint paper grain."""
    y, x = np.mgrid[0:size, 0:size].astype(np.float64)
    stripe = size / 2  # two repeats of broad and narrow across one tile
    u = x % stripe
    broad = u < stripe * 0.7
    value = np.where(broad, 0.97, 0.9)
    edge = np.minimum(np.abs(u - stripe * 0.7), np.minimum(u, stripe - u))
    value = np.where(edge < 1.2, 0.78, value)
    cx = stripe * 0.35
    motif = np.zeros_like(value)
    for col in range(2):
        for row, drop in ((0, 0.25), (1, 0.75)):
            cy = ((drop + 0.5 * col) % 1.0) * size
            dy = (y - cy + size / 2) % size - size / 2
            dx = x - (col * stripe + cx)
            for k in range(5):
                a = 2 * np.pi * k / 5
                px, py = 7.0 * np.sin(a), -7.0 * np.cos(a)
                motif = np.maximum(motif, np.clip(1.0 - np.hypot(dx - px, dy - py) / 4.2, 0, 1) * 4)
            motif = np.maximum(motif, np.clip(1.0 - np.hypot(dx, dy) / 3.0, 0, 1) * 4)
    value = np.where(motif > 0.5, value - 0.2, value)
    value += 0.015 * _noise(size, 3, seed)
    return _rgb(value)


KINDS = {"wallpaper": wallpaper, "checker": checker, "planks": planks, "wood": wood, "fabric": fabric, "leather": leather, "metal": metal, "ceramic": ceramic,
         "tiles": tiles, "carpet": carpet, "plaster": plaster, "leaves": leaves}
