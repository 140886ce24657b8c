#!/usr/bin/python3
"""Writes a small stand-in for the inpainting network "migan_512.onnx".

Same input and output as the converted MI-GAN network: input "input" [1, 4, 512, 512] (the
known-pixel mask minus 0.5, then RGB in -1..1 with the hole zeroed), output "output"
[1, 3, 512, 512] (RGB in -1..1). Known pixels come back as they went in; every hole pixel gets
the mean colour of the known pixels, so a test knows the answer for any input.

    make_migan_standin.py OUTPUT.onnx [--small]

--small halves the output to [1, 3, 256, 256], as a wrong model file would answer.
"""
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper


def constant(values, name):
    return numpy_helper.from_array(np.array(values, dtype=np.float32), name)


def pointwise(source, output, weights, bias):
    # A 1 x 1 convolution: each output channel a weighted sum of the input channels.
    return helper.make_node("Conv", [source, weights, bias], [output], kernel_shape=[1, 1])


def main(argv):
    if len(argv) not in (2, 3) or (len(argv) == 3 and argv[2] != "--small"):
        sys.stderr.write(__doc__)
        return 2
    small = len(argv) == 3
    initializers = [
        # known (1 kept, 0 hole) and hole (1 - known), each repeated over three channels
        constant(np.array([1, 0, 0, 0] * 3).reshape(3, 4, 1, 1), "known_w"), constant([0.5] * 3, "known_b"),
        constant(np.array([-1, 0, 0, 0] * 3).reshape(3, 4, 1, 1), "hole_w"), constant([0.5] * 3, "hole_b"),
        # the masked RGB planes
        constant(np.eye(4)[1:].reshape(3, 4, 1, 1), "rgb_w"), constant([0] * 3, "rgb_b"),
    ]
    nodes = [
        pointwise("input", "known", "known_w", "known_b"),
        pointwise("input", "hole", "hole_w", "hole_b"),
        pointwise("input", "rgb", "rgb_w", "rgb_b"),
        helper.make_node("GlobalAveragePool", ["rgb"], ["rgb_mean"]),
        helper.make_node("GlobalAveragePool", ["known"], ["known_mean"]),
        helper.make_node("Div", ["rgb_mean", "known_mean"], ["fill"]),
        helper.make_node("Mul", ["hole", "fill"], ["hole_fill"]),
        helper.make_node("Add", ["rgb", "hole_fill"], ["filled" if small else "output"]),
    ]
    if small:
        nodes.append(helper.make_node("AveragePool", ["filled"], ["output"], kernel_shape=[2, 2], strides=[2, 2]))
    side = 256 if small else 512
    graph = helper.make_graph(
        nodes,
        "migan_512_standin",
        [helper.make_tensor_value_info("input", TensorProto.FLOAT, [1, 4, 512, 512])],
        [helper.make_tensor_value_info("output", TensorProto.FLOAT, [1, 3, side, side])],
        initializer=initializers,
    )
    model = helper.make_model(graph, opset_imports=[helper.make_opsetid("", 11)])
    onnx.checker.check_model(model)
    onnx.save(model, argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
