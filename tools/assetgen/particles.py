"""The game's particle descriptions, as data, and their writer.

Each entry names its plist (relative to assets/iPhone) and the values that differ from BASE.
`texture` is a picture beside the plist; pictures/particle_textures.py draws those pictures.
Angles are degrees counter-clockwise from +x, gravity is y up (negative falls).
"""
from __future__ import annotations

import plistlib

BASE = {
    "maxParticles": 60, "duration": -1.0, "particleLifespan": 1.0, "particleLifespanVariance": 0.3,
    "emitterType": 0, "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "angle": 90.0, "angleVariance": 20.0, "speed": 100.0, "speedVariance": 30.0,
    "gravityx": 0.0, "gravityy": 0.0, "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "startParticleSize": 32.0, "startParticleSizeVariance": 8.0,
    "finishParticleSize": -1.0, "finishParticleSizeVariance": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0, "startColorVarianceBlue": 0.0,
    "startColorVarianceAlpha": 0.0,
    "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
    "finishColorVarianceAlpha": 0.0,
    "blendFuncSource": 770, "blendFuncDestination": 771,
}

ADDITIVE = {"blendFuncSource": 770, "blendFuncDestination": 1}


def _colour(prefix: str, r: float, g: float, b: float, a: float) -> dict:
    return {f"{prefix}Red": r, f"{prefix}Green": g, f"{prefix}Blue": b, f"{prefix}Alpha": a}


SPARKLE = {
    "texture": "particles/star.png", "maxParticles": 40, "duration": 1.0,
    "particleLifespan": 1.2, "particleLifespanVariance": 0.4, "angleVariance": 180.0,
    "speed": 160.0, "speedVariance": 60.0, "sourcePositionVariancex": 120.0,
    "sourcePositionVariancey": 160.0, "startParticleSize": 44.0, "startParticleSizeVariance": 16.0,
    "finishParticleSize": 8.0, "rotationEnd": 360.0, "rotationEndVariance": 180.0,
    **_colour("startColor", 1.0, 0.95, 0.5, 1.0), **_colour("startColorVariance", 0.0, 0.05, 0.4, 0.0),
    **_colour("finishColor", 1.0, 1.0, 1.0, 0.0), **ADDITIVE,
}

# Emission runs at maxParticles / particleLifespan per second, so a short burst needs a large
# maxParticles: 150 over 0.3 s gives about 50 stars.
STAR_BURST = {
    "texture": "particles/star.png", "maxParticles": 150, "duration": 0.3,
    "particleLifespan": 0.9, "particleLifespanVariance": 0.3, "angleVariance": 180.0,
    "speed": 260.0, "speedVariance": 80.0, "gravityy": -300.0,
    "startParticleSize": 40.0, "startParticleSizeVariance": 14.0, "finishParticleSize": 10.0,
    "rotationEnd": 270.0, "rotationEndVariance": 180.0,
    **_colour("startColor", 1.0, 0.85, 0.25, 1.0), **_colour("startColorVariance", 0.0, 0.15, 0.3, 0.0),
    **_colour("finishColor", 1.0, 0.5, 0.3, 0.0),
}

PARTICLES: dict[str, dict] = {
    "particles/congratulation.plist": {
        "texture": "particles/confetti.png", "maxParticles": 150, "duration": 2.5,
        "particleLifespan": 3.0, "particleLifespanVariance": 0.8, "angle": 90.0, "angleVariance": 30.0,
        "speed": 900.0, "speedVariance": 250.0, "gravityy": -500.0, "sourcePositionVariancex": 200.0,
        "startParticleSize": 30.0, "startParticleSizeVariance": 10.0, "finishParticleSize": 24.0,
        "rotationStartVariance": 180.0, "rotationEnd": 720.0, "rotationEndVariance": 360.0,
        **_colour("startColor", 0.6, 0.6, 0.6, 1.0), **_colour("startColorVariance", 0.4, 0.4, 0.4, 0.0),
        **_colour("finishColor", 0.6, 0.6, 0.6, 0.8), **_colour("finishColorVariance", 0.4, 0.4, 0.4, 0.0),
    },
    "particles/curedParticles.plist": STAR_BURST,
    "particles/dressblink.plist": SPARKLE,
    "particles/dressblink-ipad.plist": {
        **SPARKLE, "sourcePositionVariancex": 150.0, "sourcePositionVariancey": 200.0,
        "startParticleSize": 52.0, "speed": 190.0,
    },
    "particles/hairDryer.plist": {
        "texture": "particles/puff.png", "maxParticles": 30, "particleLifespan": 0.6,
        "particleLifespanVariance": 0.2, "angle": 160.0, "angleVariance": 12.0,
        "speed": 320.0, "speedVariance": 60.0, "startParticleSize": 24.0,
        "startParticleSizeVariance": 8.0, "finishParticleSize": 60.0,
        **_colour("startColor", 1.0, 1.0, 1.0, 0.8), **_colour("finishColor", 0.8, 0.95, 1.0, 0.0),
    },
    "particles/showerdown.plist": {
        "texture": "particles/drop.png", "maxParticles": 90, "particleLifespan": 0.9,
        "particleLifespanVariance": 0.2, "angle": 270.0, "angleVariance": 10.0,
        "speed": 420.0, "speedVariance": 80.0, "gravityy": -600.0, "sourcePositionVariancex": 30.0,
        "startParticleSize": 26.0, "startParticleSizeVariance": 8.0, "finishParticleSize": 20.0,
        "rotationIsDir": True,
        **_colour("startColor", 0.75, 0.92, 1.0, 1.0), **_colour("finishColor", 0.6, 0.85, 1.0, 0.3),
    },
    "particles/spray.plist": {
        "texture": "particles/puff.png", "maxParticles": 40, "duration": 0.5,
        "particleLifespan": 0.8, "particleLifespanVariance": 0.2, "angle": 15.0, "angleVariance": 18.0,
        "speed": 260.0, "speedVariance": 60.0, "startParticleSize": 18.0,
        "startParticleSizeVariance": 6.0, "finishParticleSize": 56.0,
        **_colour("startColor", 1.0, 0.75, 0.9, 0.9), **_colour("finishColor", 1.0, 0.85, 0.95, 0.0),
    },
    "particles/trailSparkle.plist": {
        **SPARKLE, "duration": -1.0, "maxParticles": 30, "particleLifespan": 0.7,
        "speed": 40.0, "speedVariance": 20.0, "sourcePositionVariancex": 10.0,
        "sourcePositionVariancey": 10.0, "startParticleSize": 30.0, "startParticleSizeVariance": 10.0,
        **_colour("startColor", 0.6, 1.0, 0.7, 1.0), **_colour("startColorVariance", 0.2, 0.0, 0.3, 0.0),
    },
    "particles/woodParticles.plist": {
        "texture": "particles/chip.png", "maxParticles": 40, "duration": 0.4,
        "particleLifespan": 1.0, "particleLifespanVariance": 0.3, "angle": 90.0, "angleVariance": 70.0,
        "speed": 300.0, "speedVariance": 100.0, "gravityy": -900.0, "startParticleSize": 26.0,
        "startParticleSizeVariance": 10.0, "finishParticleSize": 20.0, "rotationStartVariance": 180.0,
        "rotationEnd": 540.0, "rotationEndVariance": 200.0,
        **_colour("startColor", 1.0, 1.0, 1.0, 1.0), **_colour("finishColor", 1.0, 1.0, 1.0, 0.6),
    },
    "minigames/memorycard/finish.plist": {**STAR_BURST, "texture": "minigames/memorycard/finish.png",
                                          "duration": 1.0, "maxParticles": 80},
    "minigames/whackmole/finish.plist": {**STAR_BURST, "texture": "minigames/whackmole/finish.png",
                                         "duration": -1.0, "maxParticles": 200,
                                         "particleLifespan": 1.4},
    "minigames/whackmole/pet_tap.plist": {**STAR_BURST, "texture": "minigames/whackmole/pet_tap.png",
                                          "duration": 0.15, "maxParticles": 60, "speed": 200.0,
                                          "particleLifespan": 0.6, "startParticleSize": 30.0},
}


def textures() -> set[str]:
    return {spec["texture"] for spec in PARTICLES.values()}


def plist_bytes(path: str) -> bytes:
    spec = dict(PARTICLES[path])
    texture = spec.pop("texture")
    folder = path.rsplit("/", 1)[0]
    if texture.rsplit("/", 1)[0] != folder:
        raise ValueError(f"{path}: texture {texture} must lie beside the plist")
    values = {**BASE, **spec, "textureFileName": texture.rsplit("/", 1)[-1]}
    for k, v in values.items():
        if isinstance(v, int) and not isinstance(v, bool) and k not in (
                "maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination"):
            values[k] = float(v)
    return plistlib.dumps(values, fmt=plistlib.FMT_XML, sort_keys=True)
