#!/usr/bin/python3
"""Writes a small stand-in for the person-segmentation network "selfie_multiclass.onnx".

Same input and output as the real network: input "input_29" NHWC [1, 256, 256, 3] (RGB floats
0..1), output [1, 256, 256, 6] (background, hair, body skin, face skin, clothes, other). Each
cell's six class scores are a fixed linear function of its colour, so a test knows the answer
for any colour: green is background, black hair, red face skin, blue clothes.

    make_selfie_standin.py OUTPUT.onnx [--raw]

--raw leaves out the final softmax, so the network gives raw scores as some exports do.
"""
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

# Rows: red, green, blue. Columns: the six classes. Must match tests/vision/selfie_standin.h.
WEIGHTS = np.array([
    [0, 0, 3, 6, 0, 1],
    [6, 0, 1, 0, 0, 1],
    [0, 0, 0, 0, 6, 1],
], dtype=np.float32)
BIAS = np.array([0, 2, 0, 0, 0, 0], dtype=np.float32)


def main(argv):
    if len(argv) not in (2, 3) or (len(argv) == 3 and argv[2] != "--raw"):
        sys.stderr.write(__doc__)
        return 2
    raw = len(argv) == 3

    nodes = [
        helper.make_node("MatMul", ["input_29", "weights"], ["scores"]),
        helper.make_node("Add", ["scores", "bias"], ["logits" if not raw else "segmentation"]),
    ]
    if not raw:
        nodes.append(helper.make_node("Softmax", ["logits"], ["segmentation"], axis=3))
    graph = helper.make_graph(
        nodes,
        "selfie_multiclass_standin",
        [helper.make_tensor_value_info("input_29", TensorProto.FLOAT, [1, 256, 256, 3])],
        [helper.make_tensor_value_info("segmentation", TensorProto.FLOAT, [1, 256, 256, 6])],
        initializer=[numpy_helper.from_array(WEIGHTS, "weights"), numpy_helper.from_array(BIAS, "bias")],
    )
    model = helper.make_model(graph, opset_imports=[helper.make_opsetid("", 11)])
    onnx.checker.check_model(model)
    onnx.save(model, argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
