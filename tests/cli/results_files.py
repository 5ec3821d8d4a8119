"""Results files written byte by byte, as Save writes them, for the command checks."""

import math
import struct

RECORD_SIZE = 573

# (offset, characters) of the texts and the offsets of the numbers the checks set.
TEXTS = {
    "MaleWaistText": (0, 6), "StepTestPulseText": (108, 5), "WalkRunText": (120, 5),
    "UserName": (132, 20), "AgeText": (153, 3), "HeightText": (157, 3), "DateText": (161, 10),
    "HeartRateText": (172, 3), "BodyWeightText": (176, 3), "PushUpText": (208, 5),
    "SitUpText": (214, 5), "SitReachText": (232, 5), "CircWaistText": (276, 6),
    "CircHipsText": (283, 6), "IdealBodyFatText": (567, 5),
}
REALS = {
    "WalkRunDistance": 126, "BodyWeight": 184, "Age": 190, "HeartRate": 196, "Height": 202,
    "PushUpCount": 220, "SitUpCount": 226, "SitReachValue": 238,
}
WORDS = {"SexChoice": 180, "UnitsChoice": 182}
BYTES = {"UserInfoComplete": 424, "Metric": 430}


def real48(value):
    """The 6-byte real nearest to value (0 as six zero bytes)."""
    if value == 0:
        return bytes(6)
    sign = 0x80 if value < 0 else 0
    mantissa, exponent = math.frexp(abs(value))  # value = mantissa * 2**exponent, 0.5 <= m < 1
    fraction = round((mantissa * 2 - 1) * 2**39)
    exponent -= 1
    if fraction == 2**39:
        fraction, exponent = 0, exponent + 1
    low = fraction.to_bytes(5, "little")
    return bytes([exponent + 129]) + low[:4] + bytes([low[4] | sign])


def record(name="Ann Lee", metric=True, female=False, date="03-04-2026", **values):
    """A record of a subject whose user information was taken, with texts and numbers."""
    data = bytearray(RECORD_SIZE)
    texts = {"UserName": name, "DateText": date, "AgeText": "34", "HeightText": "170",
             "BodyWeightText": "65", "HeartRateText": "62", "IdealBodyFatText": "14"}
    numbers = {"Age": 34, "Height": 170, "BodyWeight": 65, "HeartRate": 62}
    for field, value in values.items():
        if field in TEXTS:
            texts[field] = value
        else:
            numbers[field] = value
    for field, text in texts.items():
        offset, size = TEXTS[field]
        raw = text.encode("cp437")[:size]
        data[offset] = len(raw)
        data[offset + 1:offset + 1 + len(raw)] = raw
    for field, value in numbers.items():
        data[REALS[field]:REALS[field] + 6] = real48(value)
    struct.pack_into("<HH", data, WORDS["SexChoice"], 1 if female else 0, 0 if metric else 1)
    data[BYTES["UserInfoComplete"]] = 1
    data[BYTES["Metric"]] = 1 if metric else 0
    return bytes(data)
